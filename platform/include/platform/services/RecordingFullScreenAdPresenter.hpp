#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/services/FullScreenAdPresenter.hpp"

namespace platform {

// Full-screen adverts for tests: records every advert shown and closes the open one when told.
class RecordingFullScreenAdPresenter final : public FullScreenAdPresenter {
 public:
  void show(FullScreenAdKind kind, std::function<void()> onClosed) override {
    shown_.push_back(kind);
    open_ = kind;
    onClosed_ = std::move(onClosed);
  }

  const std::vector<FullScreenAdKind>& shown() const { return shown_; }
  std::optional<FullScreenAdKind> open() const { return open_; }
  // A tap on the close button; false when no advert is open.
  bool close() {
    if (!open_) return false;
    open_.reset();
    auto onClosed = std::exchange(onClosed_, nullptr);
    if (onClosed) onClosed();
    return true;
  }

 private:
  std::vector<FullScreenAdKind> shown_;
  std::optional<FullScreenAdKind> open_;
  std::function<void()> onClosed_;
};

}  // namespace platform
