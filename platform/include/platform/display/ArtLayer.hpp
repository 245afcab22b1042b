#pragma once

#include <string>

#include "platform/display/DisplayObject.hpp"

namespace platform {

// Vector art: an SVG file of the symbol library (path relative to the library),
// optionally one element of it by id, shown in a rectangle of this object's space. The renderer
// rasterises it; the tree only holds the reference.
//
// Like a plain shape, art is not a tap target by default (taps off): a tap on it goes to the
// nearest tappable container whose content includes it. It hit-tests by its rectangle.
class ArtLayer : public DisplayObject {
 public:
  ArtLayer() { setTapEnabled(false); }
  ArtLayer(std::string file, std::string elementId, Rect rect);

  const std::string& file() const { return file_; }
  const std::string& elementId() const { return elementId_; }
  // "file" or "file#elementId": one key per distinct picture, for caches.
  std::string artKey() const { return elementId_.empty() ? file_ : file_ + "#" + elementId_; }
  void setArt(std::string file, std::string elementId = {});

  const Rect& rect() const { return rect_; }
  void setRect(const Rect& rect);

  Rect localBounds() const override { return rect_; }

 private:
  std::string file_;
  std::string elementId_;
  Rect rect_;
};

}  // namespace platform
