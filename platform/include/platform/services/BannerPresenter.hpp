#pragma once

#include <functional>

namespace platform {

// A rectangle in device pixels.
struct DeviceRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};

// Draws the house banners above the stage. show() puts a banner up, or moves one that is up;
// hide() takes it down. A tap on a banner that is up calls its onClicked, on the event thread.
class BannerPresenter {
 public:
  virtual ~BannerPresenter() = default;
  virtual void show(int bannerId, const DeviceRect& rect, std::function<void()> onClicked) = 0;
  virtual void hide(int bannerId) = 0;
};

}  // namespace platform
