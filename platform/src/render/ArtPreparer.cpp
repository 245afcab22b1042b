/*
 * Runs queued raster jobs on one worker thread and collects the results for the caller to take.
 * Jobs pass from add() through release() to run(), and come back through takeDone(). One mutex
 * guards the queue, the flags and the results, and the worker lets go of it while it rasterises.
 */
#include "ArtPreparer.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "ArtPlan.hpp"
#include "platform/gfx/SvgDocument.hpp"
#include "platform/gfx/SvgRasterizer.hpp"

namespace platform {

// A job already running is finished before the join returns; those still queued are dropped.
ArtPreparer::~ArtPreparer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// No wake-up is needed here, since a held job does not satisfy the worker's wait.
void ArtPreparer::add(Job job) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(job));
  ++held_;
}

// The thread is started by the first release that has jobs, so a renderer that prepares nothing
// has none.
void ArtPreparer::release() {
  {
    std::lock_guard lock(mutex_);
    if (held_ == 0) return;
    held_ = 0;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_all();
}

bool ArtPreparer::pending(const std::string& artKey) {
  // Released jobs sit in front of the held ones because add() appends and run() takes from the
  // front. runningArt_ keeps its old value after a job, so it counts only together with working_.
  std::lock_guard lock(mutex_);
  if (working_ && runningArt_ == artKey) return true;
  const auto released = queue_.end() - static_cast<std::ptrdiff_t>(held_);
  return std::any_of(queue_.begin(), released, [&](const Job& job) { return job.artKey == artKey; });
}

void ArtPreparer::finish() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !working_ && queue_.size() <= held_; });
}

std::vector<ArtPreparer::Done> ArtPreparer::takeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void ArtPreparer::run() {
  // Documents only; the pictures go to the renderer. They are dropped whenever the queue runs
  // dry: the renderer parses its own when the screen is drawn, so they would be held twice.
  std::optional<SvgRasterizer> rasterizer;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.size() <= held_ && rasterizer) {
      lock.unlock();
      rasterizer.reset();
      lock.lock();
      continue;  // a job may have come meanwhile
    }
    wake_.wait(lock, [this] { return stop_ || queue_.size() > held_; });
    if (stop_) return;
    if (!rasterizer) rasterizer.emplace(0);
    Job job = std::move(queue_.front());
    queue_.pop_front();
    working_ = true;
    runningArt_ = job.artKey;
    lock.unlock();
    Done done;
    try {
      const auto doc = rasterizer->document(job.path);
      const ArtPlan plan = ArtPlan::make(job.artKey, job.toScreen, job.rect, doc->width(), doc->height(),
                                         job.targetWidth, job.targetHeight);
      if (plan.scale > 0) {
        done.image = plan.whole ? doc->render(plan.scale, job.elementId)
                                : doc->render(plan.scale, job.elementId, plan.part);
        done.key = plan.key;
        done.originX = plan.whole ? 0 : plan.part.x;
        done.originY = plan.whole ? 0 : plan.part.y;
      }
    } catch (const std::exception&) {
      done.key.clear();  // the event thread draws it itself and reports the fault then
    }
    lock.lock();
    working_ = false;
    // Stored under the same lock that clears working_, so takeDone() after finish() sees every
    // picture made.
    if (!done.key.empty()) done_.push_back(std::move(done));
    if (queue_.size() <= held_) idle_.notify_all();
  }
}

}  // namespace platform
