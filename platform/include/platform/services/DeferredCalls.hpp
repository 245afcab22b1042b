#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Scheduler.hpp"

namespace platform {

// The way every service stand-in answers: later, on the event thread, through the scheduler.
//
// post() runs a call after a delay (0 ms: at the next tick, never inside the asking call).
// guard() wraps a callback handed to someone else (a presenter, an alert) so that it does
// nothing once its service is gone. Destroying this cancels every call not yet run, so a
// service may be destroyed with answers still on the way. The scheduler must outlive it.
class DeferredCalls {
 public:
  explicit DeferredCalls(Scheduler& scheduler);
  ~DeferredCalls();
  DeferredCalls(const DeferredCalls&) = delete;
  DeferredCalls& operator=(const DeferredCalls&) = delete;

  void post(double delayMs, std::function<void()> fn);

  template <typename... Args>
  std::function<void(Args...)> guard(std::function<void(Args...)> fn) const {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](Args... args) {
      if (alive.lock()) fn(args...);
    };
  }

  Scheduler& scheduler() const { return scheduler_; }
  double nowMs() const { return scheduler_.clock().nowMs(); }

 private:
  Scheduler& scheduler_;
  std::vector<TaskId> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Calls a notice handler through a copy, so that the handler may replace itself; nothing when
// no handler is set.
template <typename Handler, typename... Args>
void callHandler(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler call = handler;
  call(std::forward<Args>(args)...);
}

}  // namespace platform
