/*
 * Checks the text of a formatted log line and that messages go to the sink in force when they are
 * logged.
 */
#include "platform/log/Log.hpp"

#include <gtest/gtest.h>

#include "platform/log/ScopedLogCapture.hpp"

namespace platform::log {
namespace {

TEST(Log, LinesCarryTheGameAndTheLevel) {
  EXPECT_EQ(formatLine(Level::Warning, "store moved aside"), "coravelle: warning: store moved aside\n");
  EXPECT_EQ(formatLine(Level::Error, "x"), "coravelle: error: x\n");
  EXPECT_EQ(formatLine(Level::Info, "x"), "coravelle: info: x\n");
}

TEST(Log, CaptureSeesEachMessageAndRestoresTheSinkBefore) {
  std::vector<std::string> outer;
  // setSink returns the sink it replaces. It is kept and put back at the end, because the new one
  // refers to a local vector.
  Sink before = setSink([&outer](Level, std::string_view m) { outer.emplace_back(m); });
  {
    ScopedLogCapture capture;
    warn("one");
    error("two");
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].level, Level::Warning);
    EXPECT_EQ(capture.messages(), (std::vector<std::string>{"one", "two"}));
  }
  // outer ends up with this message alone, so the capture kept the first two to itself.
  info("three");
  EXPECT_EQ(outer, std::vector<std::string>{"three"});
  setSink(std::move(before));
}

}  // namespace
}  // namespace platform::log
