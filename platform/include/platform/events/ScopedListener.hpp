#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/events/EventSource.hpp"

namespace platform {

// Owns one listener on a source it does not own: the listener is removed when this object is
// destroyed or reset, if the source is still alive. The source must be owned by a shared_ptr.
// Move-only.
class ScopedListener {
 public:
  ScopedListener() = default;
  ScopedListener(const std::shared_ptr<EventSource>& source, std::string type, EventSource::Listener fn)
      : source_(source), id_(source->addListener(std::move(type), std::move(fn))) {}
  ScopedListener(ScopedListener&& other) noexcept
      : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
  ScopedListener& operator=(ScopedListener&& other) noexcept {
    if (this != &other) {
      reset();
      source_ = std::move(other.source_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;
  ~ScopedListener() { reset(); }

  void reset() {
    if (id_ != 0) {
      if (auto source = source_.lock()) source->removeListener(id_);
    }
    id_ = 0;
    source_.reset();
  }
  bool active() const { return id_ != 0 && !source_.expired(); }
  ListenerId id() const { return id_; }

 private:
  std::weak_ptr<EventSource> source_;
  ListenerId id_ = 0;
};

}  // namespace platform
