#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServicesFixture.hpp"
#include "platform/log/ScopedLogCapture.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/value/Value.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kKey = "Q7ZK2M4XW9PB3T8RLC5D";

class AnalyticsTest : public testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    StoreRegistry stores(dataDir_);  // makes the data folder, as the app does
  }
  std::vector<Value> fileLines() {
    std::vector<Value> lines;
    std::istringstream in(readFile(dataDir_ / LocalAnalytics::kFileName));
    for (std::string line; std::getline(in, line);) {
      auto parsed = Value::parseJson(line);
      EXPECT_TRUE(parsed.ok()) << line;
      if (parsed.ok()) lines.push_back(*parsed.value);
    }
    return lines;
  }
};

TEST_F(AnalyticsTest, WritesOneJsonObjectPerEventAndNeverTheKey) {
  log::ScopedLogCapture capture;
  LocalAnalytics analytics(clock_, dataDir_, LocalAnalytics::Memory::Keep);
  analytics.start(kKey);
  analytics.setEventLogging(true);
  clock_.set(1250);
  analytics.logEvent("Rate Us");
  clock_.set(4000);
  analytics.logEvent("Level Won", {{"character", "Boy_3"}, {"level", "date"}});

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            Value::objectOf({{"time", 1250}, {"name", "Rate Us"}, {"parameters", Value::object()}}));
  EXPECT_EQ(lines[1],
            Value::objectOf({{"time", 4000},
                             {"name", "Level Won"},
                             {"parameters", Value::objectOf({{"character", "Boy_3"}, {"level", "date"}})}}));
  EXPECT_THAT(analytics.eventNames(), ElementsAre("Rate Us", "Level Won"));
  EXPECT_EQ(analytics.events()[1].parameters.at("character"), "Boy_3");

  EXPECT_THAT(readFile(dataDir_ / LocalAnalytics::kFileName), Not(HasSubstr(kKey)));
  ASSERT_FALSE(capture.messages().empty());  // the logging switch echoed the events
  for (const std::string& message : capture.messages()) EXPECT_THAT(message, Not(HasSubstr(kKey)));
  EXPECT_TRUE(analytics.lastStartedWith(kKey));
  EXPECT_FALSE(analytics.lastStartedWith("OTHERKEY000000000000"));
}

TEST_F(AnalyticsTest, EventsWhileStoppedWaitForTheNextStart) {
  LocalAnalytics analytics(clock_, dataDir_, LocalAnalytics::Memory::Keep);
  clock_.set(100);
  analytics.logEvent("Before Start");
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(analytics.queuedEvents().size(), 1u);

  analytics.start(kKey);
  clock_.set(200);
  analytics.logEvent("During");
  analytics.stop();
  clock_.set(300);
  analytics.logEvent("While Stopped");
  EXPECT_THAT(analytics.eventNames(), ElementsAre("Before Start", "During"));

  clock_.set(900);
  analytics.start(kKey);
  analytics.logEvent("After Resume");
  EXPECT_THAT(analytics.eventNames(), ElementsAre("Before Start", "During", "While Stopped", "After Resume"));
  EXPECT_TRUE(analytics.queuedEvents().empty());

  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].get("time").toNumber(), 100);  // the time it was logged, not written
  EXPECT_EQ(lines[2].get("time").toNumber(), 300);
  EXPECT_EQ(analytics.startCount(), 2);
  EXPECT_EQ(analytics.stopCount(), 1);
}

TEST_F(AnalyticsTest, AStartWithoutAKeyStartsNothing) {
  log::ScopedLogCapture capture;
  LocalAnalytics analytics(clock_, dataDir_, LocalAnalytics::Memory::Keep);
  analytics.start("");
  analytics.logEvent("Queued");
  EXPECT_FALSE(analytics.started());
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_THAT(capture.messages(), ElementsAre(HasSubstr("without a key")));
}

TEST_F(AnalyticsTest, TheLoggingSwitchOnlyDecidesTheEcho) {
  log::ScopedLogCapture capture;
  LocalAnalytics analytics(clock_, dataDir_, LocalAnalytics::Memory::Keep);
  analytics.start(kKey);
  analytics.setEventLogging(false);  // as the game does after each start
  analytics.logEvent("Quiet");
  EXPECT_TRUE(capture.messages().empty());
  analytics.setEventLogging(true);
  analytics.logEvent("Loud");
  EXPECT_THAT(capture.messages(), ElementsAre(HasSubstr("Loud")));
  EXPECT_THAT(analytics.eventNames(), ElementsAre("Quiet", "Loud"));
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndMemoryGoesOn) {
  log::ScopedLogCapture capture;
  std::filesystem::create_directories(dataDir_ / LocalAnalytics::kFileName);  // a folder in its place
  LocalAnalytics analytics(clock_, dataDir_, LocalAnalytics::Memory::Keep);
  analytics.start(kKey);
  analytics.logEvent("One");
  analytics.logEvent("Two");
  EXPECT_THAT(analytics.eventNames(), ElementsAre("One", "Two"));
  EXPECT_THAT(capture.messages(), ElementsAre(HasSubstr("cannot write")));
}

TEST_F(AnalyticsTest, AGameKeepsNoEventsInMemoryButWritesThemAll) {
  LocalAnalytics analytics(clock_, dataDir_);  // as the game makes it
  analytics.start(kKey);
  for (int i = 0; i < 100; ++i) analytics.logEvent("Level Won");
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(fileLines().size(), 100u);
}

TEST_F(AnalyticsTest, AFullFileMovesAsideAndANewOneStarts) {
  const auto file = dataDir_ / LocalAnalytics::kFileName;
  {
    std::ofstream full(file, std::ios::binary);
    const std::string line = LocalAnalytics::jsonLine({0, "Old", {}}) + "\n";
    for (std::uintmax_t bytes = 0; bytes + line.size() <= LocalAnalytics::kMaxFileBytes; bytes += line.size())
      full << line;
  }
  const auto before = std::filesystem::file_size(file);
  LocalAnalytics analytics(clock_, dataDir_);
  analytics.start(kKey);
  analytics.logEvent("New");
  analytics.logEvent("Newer");

  auto older = file;
  older += ".1";
  ASSERT_TRUE(std::filesystem::exists(older));
  EXPECT_EQ(std::filesystem::file_size(older), before) << "the full file moved aside whole";
  const auto lines = fileLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].get("name").toText(), "New");
  EXPECT_LE(std::filesystem::file_size(file), LocalAnalytics::kMaxFileBytes);
}

}  // namespace
}  // namespace platform
