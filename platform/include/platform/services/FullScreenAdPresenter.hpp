#pragma once

#include <functional>

namespace platform {

enum class FullScreenAdKind { Interstitial, Video };

// Draws a full-screen house advert over everything, with a close button. Closing it (the
// button, or the back key) calls onClosed once, on the event thread, after show() returned.
class FullScreenAdPresenter {
 public:
  virtual ~FullScreenAdPresenter() = default;
  virtual void show(FullScreenAdKind kind, std::function<void()> onClosed) = 0;
};

}  // namespace platform
