/*
 * Posts calls on a scheduler and remembers their task ids, so that destroying this object cancels
 * those still waiting.
 */
#include "platform/services/DeferredCalls.hpp"

#include <algorithm>
#include <utility>

namespace platform {

DeferredCalls::DeferredCalls(Scheduler& scheduler) : scheduler_(scheduler) {}

DeferredCalls::~DeferredCalls() {
  for (TaskId id : pending_) scheduler_.cancel(id);
}

void DeferredCalls::post(double delayMs, std::function<void()> fn) {
  // Ids of tasks no longer active are dropped here, which keeps the list from growing with every
  // post.
  std::erase_if(pending_, [this](TaskId id) { return !scheduler_.isActive(id); });
  pending_.push_back(scheduler_.callLater(delayMs, std::move(fn)));
}

}  // namespace platform
