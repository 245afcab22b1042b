/*
 * Runs delayed, repeating and per-frame callbacks from one task list whenever its owner calls
 * tick. Callbacks may add or cancel tasks while a tick is running, so tick works from lists of ids
 * and looks each task up again. Cancelling only marks a task, and the end of the tick removes it.
 * Frame tasks share one cadence, while each timer keeps its own due time.
 */
#include "platform/time/Scheduler.hpp"

#include <algorithm>
#include <utility>

namespace platform {

Scheduler::Scheduler(const Clock& clock, double framesPerSecond)
    : clock_(clock), frameIntervalMs_(1000.0 / std::max(1.0, framesPerSecond)) {}

TaskId Scheduler::add(Task task) {
  task.id = nextId_++;
  // A task added by a callback waits for the next tick, even if it is due at once.
  task.fresh = ticking_;
  // The first live frame task starts the frame cadence afresh. Cancelled frame tasks that wait
  // for the sweep do not count: after a long pause their cadence is stale.
  const bool framesLive =
      std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.frame && !t.cancelled; });
  if (task.frame && !framesLive) nextFrameMs_ = clock_.nowMs() + frameIntervalMs_;
  tasks_.push_back(std::move(task));
  return tasks_.back().id;
}

TaskId Scheduler::addTimer(double delayMs, int repeatCount, std::function<void(int)> fn) {
  Task task;
  task.intervalMs = std::max(0.0, delayMs);
  task.dueMs = clock_.nowMs() + task.intervalMs;
  task.repeatCount = std::max(0, repeatCount);
  task.fn = std::move(fn);
  return add(std::move(task));
}

TaskId Scheduler::callLater(double delayMs, std::function<void()> fn) {
  return addTimer(delayMs, 1, [fn = std::move(fn)](int) { fn(); });
}

TaskId Scheduler::onFrame(std::function<void()> fn) {
  Task task;
  task.frame = true;
  task.fn = [fn = std::move(fn)](int) { fn(); };
  return add(std::move(task));
}

// The pointer is into tasks_, so adding a task may invalidate it.
Scheduler::Task* Scheduler::find(TaskId id) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Task& t) { return t.id == id; });
  return it == tasks_.end() ? nullptr : &*it;
}

const Scheduler::Task* Scheduler::find(TaskId id) const {
  return const_cast<Scheduler*>(this)->find(id);
}

void Scheduler::cancel(TaskId id) {
  if (Task* task = find(id)) task->cancelled = true;
}

bool Scheduler::isActive(TaskId id) const {
  const Task* task = find(id);
  return task && !task->cancelled;
}

std::size_t Scheduler::taskCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.cancelled; }));
}

void Scheduler::tick() {
  if (ticking_) return;
  ticking_ = true;
  const double now = clock_.nowMs();

  // Frame tasks, in the order they were added.
  const bool anyFrameTask =
      std::any_of(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.frame && !t.cancelled; });
  if (anyFrameTask && now >= nextFrameMs_) {
    // The next frame time is set first, so a frame task started afresh during this frame keeps it.
    nextFrameMs_ += frameIntervalMs_;
    // With an interval of 40 and a frame due at 100, a tick at 110 sets 140; a tick at 150 finds
    // 140 already past and sets 190.
    if (nextFrameMs_ <= now) nextFrameMs_ = now + frameIntervalMs_;  // a slow frame drops frames
    std::vector<TaskId> due;
    for (const Task& t : tasks_)
      if (t.frame && !t.cancelled && !t.fresh) due.push_back(t.id);
    for (TaskId id : due) {
      Task* task = find(id);
      if (!task || task->cancelled) continue;
      // Runs a copy, because the callback may add a task and so move the vector that holds the
      // original.
      auto fn = task->fn;
      fn(0);
    }
  }

  // Timers, earliest first.
  std::vector<std::pair<double, TaskId>> due;
  for (const Task& t : tasks_)
    if (!t.frame && !t.cancelled && !t.fresh && t.dueMs <= now) due.emplace_back(t.dueMs, t.id);
  // Equal due times fall back to the id, which is the order of adding.
  std::sort(due.begin(), due.end());
  for (const auto& [dueMs, id] : due) {
    Task* task = find(id);
    if (!task || task->cancelled) continue;
    // Count, cancellation and next due time are settled before the call, as task may dangle after
    // it. The due time advances from the old one, not from now, so a late timer catches up with
    // one call per tick; the 0.001 keeps a zero interval moving.
    const int count = ++task->calls;
    if (task->repeatCount > 0 && count >= task->repeatCount)
      task->cancelled = true;
    else
      task->dueMs += std::max(task->intervalMs, 0.001);
    auto fn = task->fn;
    fn(count);
  }

  // The only place where tasks are removed, so positions in tasks_ hold still while callbacks run.
  std::erase_if(tasks_, [](const Task& t) { return t.cancelled; });
  for (Task& t : tasks_) t.fresh = false;
  ticking_ = false;
}

std::optional<double> Scheduler::nextDueMs() const {
  std::optional<double> next;
  for (const Task& t : tasks_) {
    if (t.cancelled) continue;
    const double due = t.frame ? nextFrameMs_ : t.dueMs;
    if (!next || due < *next) next = due;
  }
  return next;
}

}  // namespace platform
