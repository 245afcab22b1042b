/*
 * Checks the local push service: how a sender's registration leads to a token after a fixed delay,
 * and how opened notifications reach their handler at the next tick. Each simulated run builds a
 * new service on a data directory, so whatever carries over between runs must have been stored
 * there. A last test covers the launch event made from a link.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "ServicesFixture.hpp"
#include "platform/services/InvokeEvent.hpp"
#include "platform/services/LocalPushService.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class PushTest : public testing::ServicesFixture {
 protected:
  // One run on a data dir: registers and returns the token that arrived, if any.
  std::optional<std::string> tokenOfARun(const std::filesystem::path& dir, bool noToken = false) {
    // The registry and the service live only for this call, as in a real run. The registry comes
    // first so that it outlives the service using it.
    StoreRegistry stores(dir);
    LocalPushService push(scheduler_, stores);
    push.steerNoToken(noToken);
    std::optional<std::string> token;
    push.onToken([&token](const std::string& t) { token = t; });
    push.registerSender("418276530912");
    EXPECT_FALSE(token);
    // Stopping one millisecond short and then adding it pins the token to exactly kTokenDelayMs.
    advance(LocalPushService::kTokenDelayMs - 1);
    EXPECT_FALSE(token);
    advance(1);
    return token;
  }
};

TEST_F(PushTest, TheTokenIsTheSameForEveryRunOfOneInstallation) {
  const auto first = tokenOfARun(dataDir_);
  ASSERT_TRUE(first);
  EXPECT_THAT(*first, MatchesRegex("[0-9a-f]{64}"));
  EXPECT_EQ(tokenOfARun(dataDir_), first);

  // Another directory stands for another installation, so the token must differ.
  const auto elsewhere = tokenOfARun(root_ / "other-install");
  ASSERT_TRUE(elsewhere);
  EXPECT_NE(elsewhere, first);
}

TEST_F(PushTest, WithoutATokenARegistrationIsNeverAnsweredAndNoneIsMade) {
  EXPECT_FALSE(tokenOfARun(dataDir_, true));
  advance(60'000);
  StoreRegistry stores(dataDir_);
  LocalPushService push(scheduler_, stores);
  // A new service that was not told to withhold tokens still has none, so the earlier run stored
  // nothing and asking for the token does not create one.
  EXPECT_EQ(push.token(), "");
}

TEST_F(PushTest, AnOpenedNotificationArrivesAtTheNextTickWithItsParameters) {
  StoreRegistry stores(dataDir_);
  LocalPushService push(scheduler_, stores);
  std::vector<Value> opened;
  push.onNotificationOpened([&opened](const Value& parameters) { opened.push_back(parameters); });
  push.simulateOpenedNotification(Value::objectOf({{"badge", 0}}));
  // A notification without parameters must arrive as null, not be dropped, and after the first
  // one.
  push.simulateOpenedNotification(Value());
  EXPECT_TRUE(opened.empty());
  advance(0);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], Value::objectOf({{"badge", 0}}));
  EXPECT_TRUE(opened[1].isNull());

  push.registerSender("418276530912");
  // The sender is recorded at once; only the token has to wait.
  EXPECT_THAT(push.registrations(), ElementsAre("418276530912"));
}

TEST(InvokeEventTest, ALaunchThroughALinkIsReasonOpenUrlWithTheJsonFirst) {
  const InvokeEvent event = InvokeEvent::openUrl(R"({"badge":"3"})");
  EXPECT_EQ(event.reason, "openUrl");
  EXPECT_THAT(event.arguments, ElementsAre(R"({"badge":"3"})"));
}

}  // namespace
}  // namespace platform
