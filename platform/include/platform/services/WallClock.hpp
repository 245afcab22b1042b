#pragma once

#include <chrono>

#include "platform/time/Clock.hpp"

namespace platform {

// Calendar time: milliseconds since 1970 (UTC). For the few things that count days across runs
// (the rating prompt); everything else runs on the game clock. Tests use a ManualClock set to
// a date instead.
class WallClock final : public Clock {
 public:
  double nowMs() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace platform
