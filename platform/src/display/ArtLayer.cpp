/*
 * Refers to a piece of art by file and element id, with a rectangle for its place, and asks for a
 * redraw only when a setter really changes something.
 */
#include "platform/display/ArtLayer.hpp"

namespace platform {

ArtLayer::ArtLayer(std::string file, std::string elementId, Rect rect)
    : file_(std::move(file)), elementId_(std::move(elementId)), rect_(rect) {
  setTapEnabled(false);
}

void ArtLayer::setArt(std::string file, std::string elementId) {
  if (file == file_ && elementId == elementId_) return;
  file_ = std::move(file);
  elementId_ = std::move(elementId);
  invalidate();
}

void ArtLayer::setRect(const Rect& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  invalidate();
}

}  // namespace platform
