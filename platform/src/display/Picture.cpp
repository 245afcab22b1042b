/*
 * Holds a shared image and the size to show it at, which starts as the image's own pixel size.
 */
#include "platform/display/Picture.hpp"

namespace platform {

Picture::Picture(std::shared_ptr<const PixelImage> image, bool smoothing) : smoothing_(smoothing) {
  setTapEnabled(false);
  setImage(std::move(image));
}

void Picture::setImage(std::shared_ptr<const PixelImage> image) {
  // Resets the size as well, even for the same image, so a size from setSize must be set again
  // afterwards.
  image_ = std::move(image);
  contentWidth_ = image_ ? image_->width : 0;
  contentHeight_ = image_ ? image_->height : 0;
  invalidate();
}

void Picture::setSmoothing(bool on) {
  if (on == smoothing_) return;
  smoothing_ = on;
  invalidate();
}

void Picture::setSize(double width, double height) {
  if (width == contentWidth_ && height == contentHeight_) return;
  contentWidth_ = width;
  contentHeight_ = height;
  invalidate();
}

}  // namespace platform
