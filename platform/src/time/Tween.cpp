#include "platform/time/Tween.hpp"

#include <algorithm>
#include <utility>

namespace platform {

std::shared_ptr<Tween> Tween::start(Scheduler& scheduler, double from, double to, double durationMs,
                                    Apply apply, Complete onComplete) {
  std::shared_ptr<Tween> tween(
      new Tween(scheduler, from, to, durationMs, std::move(apply), std::move(onComplete)));
  // The frame task owns the running tween: it lives until it ends or is stopped and the scheduler
  // sweeps the task, or until the scheduler itself goes.
  tween->task_ = scheduler.onFrame([tween] { tween->step(); });
  return tween;
}

Tween::Tween(Scheduler& scheduler, double from, double to, double durationMs, Apply apply,
             Complete onComplete)
    : scheduler_(scheduler),
      from_(from),
      to_(to),
      durationMs_(std::max(0.0, durationMs)),
      startMs_(scheduler.clock().nowMs()),
      value_(from),
      apply_(std::move(apply)),
      onComplete_(std::move(onComplete)) {}

Tween::~Tween() = default;

void Tween::stop() {
  if (task_) scheduler_.cancel(task_);
  task_ = 0;
}

void Tween::step() {
  const double elapsed = scheduler_.clock().nowMs() - startMs_;
  const bool done = durationMs_ <= 0 || elapsed >= durationMs_;
  value_ = done ? to_ : from_ + (to_ - from_) * (elapsed / durationMs_);
  if (apply_) apply_(value_);
  if (done && task_) {
    scheduler_.cancel(task_);
    task_ = 0;
    if (onComplete_) onComplete_();
  }
}

}  // namespace platform
