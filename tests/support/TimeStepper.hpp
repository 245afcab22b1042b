#pragma once

#include <stdexcept>

#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

namespace coravelle::test {

// Moves a ManualClock forward and ticks the Scheduler at every due time on the way, as the
// event loop would, so timers and frames run at their own times and in their own order.
class TimeStepper {
 public:
  TimeStepper(platform::ManualClock& clock, platform::Scheduler& scheduler)
      : clock_(clock), scheduler_(scheduler) {}

  // Advances by `ms`, running every task that falls due up to and including the end time.
  void advance(double ms) {
    const double end = clock_.nowMs() + ms;
    runUntil(end);
    if (end > clock_.nowMs()) clock_.set(end);
  }

  // Runs what is due now (also tasks that became due now during the last tick).
  void runDue() { runUntil(clock_.nowMs()); }

  // Advances frame by frame: `frames` frame intervals.
  void frames(int frames) { advance(frames * scheduler_.frameIntervalMs()); }

 private:
  void runUntil(double end) {
    for (int steps = 0;; ++steps) {
      const auto next = scheduler_.nextDueMs();
      if (!next || *next > end + 1e-9) return;
      if (steps > 1'000'000) throw std::runtime_error("TimeStepper: tasks keep falling due without end");
      if (*next > clock_.nowMs()) clock_.set(*next);
      scheduler_.tick();
    }
  }

  platform::ManualClock& clock_;
  platform::Scheduler& scheduler_;
};

}  // namespace coravelle::test
