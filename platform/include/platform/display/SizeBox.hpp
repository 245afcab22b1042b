#pragma once

#include "platform/display/DisplayObject.hpp"

namespace platform {

// A rectangle that draws nothing: it gives an otherwise empty clip its size, so that the clip
// has bounds and takes taps there (a tap area, or a place for a picture loaded later). Like
// art, it is not a tap target itself: a tap on it goes to the clip that holds it.
class SizeBox : public DisplayObject {
 public:
  explicit SizeBox(Rect rect = {}) : rect_(rect) { setTapEnabled(false); }

  const Rect& rect() const { return rect_; }
  void setRect(const Rect& rect) {
    if (rect == rect_) return;
    rect_ = rect;
    invalidate();
  }

  Rect localBounds() const override { return rect_; }

 private:
  Rect rect_;
};

}  // namespace platform
