#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/time/Clock.hpp"

namespace platform {

// Identifies a scheduled task; 0 is never a task.
using TaskId = std::uint64_t;

// The one scheduler of the game: timers, delayed calls and frame ticks, all run from tick()
// on the event thread with the time of an injected clock.
//
// - A task added during a tick first runs on a later tick.
// - A cancelled task never runs again, also when cancelled mid-tick; it is swept after the tick.
// - Frame tasks run once per tick whose time has reached the next frame boundary, at the
//   timeline rate; when no frame task exists no frames are due, so a still game sleeps.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock, double framesPerSecond = 30);
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `fn` every `delayMs`, `repeatCount` times (0: until cancelled). `fn` gets the number
  // of the call, from 1.
  TaskId addTimer(double delayMs, int repeatCount, std::function<void(int count)> fn);
  // Calls `fn` once after `delayMs`.
  TaskId callLater(double delayMs, std::function<void()> fn);
  // Calls `fn` at every frame tick until cancelled.
  TaskId onFrame(std::function<void()> fn);

  void cancel(TaskId id);
  bool isActive(TaskId id) const;

  // Runs every task that is due at the clock's present time.
  void tick();

  // When the next task falls due (clock time in ms), or nothing when no task waits.
  std::optional<double> nextDueMs() const;

  double frameIntervalMs() const { return frameIntervalMs_; }
  const Clock& clock() const { return clock_; }
  std::size_t taskCount() const;

 private:
  struct Task {
    TaskId id = 0;
    bool frame = false;
    double intervalMs = 0;
    double dueMs = 0;
    int repeatCount = 0;  // 0: forever
    int calls = 0;
    bool cancelled = false;
    bool fresh = true;  // added during the present tick
    std::function<void(int)> fn;
  };

  TaskId add(Task task);
  Task* find(TaskId id);
  const Task* find(TaskId id) const;

  const Clock& clock_;
  double frameIntervalMs_;
  double nextFrameMs_ = 0;
  std::vector<Task> tasks_;
  TaskId nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace platform
