#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform::testing {

// The event thread of a service test: a manual clock, its scheduler and a temporary data dir.
class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "coravelle-services-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dataDir_ = root_ / "data";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // Moves the clock on and runs every task due by then, also those the tasks add.
  void advance(double ms) {
    clock_.advance(ms);
    for (int i = 0; i < 100; ++i) {
      const auto due = scheduler_.nextDueMs();
      if (!due || *due > clock_.nowMs()) break;
      scheduler_.tick();
    }
  }

  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  ManualClock clock_;
  Scheduler scheduler_{clock_};
  std::filesystem::path root_;
  std::filesystem::path dataDir_;
};

}  // namespace platform::testing
