#pragma once

#include <functional>
#include <memory>

#include "platform/time/Scheduler.hpp"

namespace platform {

// Moves a number from one value to another over a duration, on the scheduler's frame ticks.
// Each step hands the new value to `apply`; the last step applies exactly `to` and then calls
// `onComplete`. Several tweens may drive one target at once; each runs its full course, so the
// target ends at the value of the one that finishes last. The scheduler owns a running tween, so
// a tween still running when the scheduler goes is freed with it; a handle kept past the
// scheduler may be read but not stopped.
class Tween {
 public:
  using Apply = std::function<void(double value)>;
  using Complete = std::function<void()>;

  static std::shared_ptr<Tween> start(Scheduler& scheduler, double from, double to, double durationMs,
                                      Apply apply, Complete onComplete = {});
  ~Tween();

  // Stops without applying the end value or calling onComplete.
  void stop();
  bool running() const { return task_ != 0; }
  double value() const { return value_; }

 private:
  Tween(Scheduler& scheduler, double from, double to, double durationMs, Apply apply, Complete onComplete);
  void step();

  Scheduler& scheduler_;
  double from_;
  double to_;
  double durationMs_;
  double startMs_;
  double value_;
  Apply apply_;
  Complete onComplete_;
  TaskId task_ = 0;
};

}  // namespace platform
