#pragma once

#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/display/PixelImage.hpp"

namespace platform {

// A bitmap picture (a promotion picture, a loaded image) shown at a size in design units,
// from (0, 0). Setting an image sets the size to the image's pixel size; setSize changes it.
// Not a tap target by default, like art; hit-tests by its rectangle.
class Picture : public DisplayObject {
 public:
  Picture() { setTapEnabled(false); }
  explicit Picture(std::shared_ptr<const PixelImage> image, bool smoothing = true);

  const std::shared_ptr<const PixelImage>& image() const { return image_; }
  void setImage(std::shared_ptr<const PixelImage> image);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);

  double contentWidth() const { return contentWidth_; }
  double contentHeight() const { return contentHeight_; }
  void setSize(double width, double height);

  Rect localBounds() const override { return {0, 0, contentWidth_, contentHeight_}; }

 private:
  std::shared_ptr<const PixelImage> image_;
  bool smoothing_ = true;
  double contentWidth_ = 0;
  double contentHeight_ = 0;
};

}  // namespace platform
