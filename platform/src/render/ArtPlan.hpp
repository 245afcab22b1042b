#pragma once

#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/gfx/SvgDocument.hpp"

namespace platform {

// How one piece of art is rasterised for the screen: the scale (screen pixels per unit of the
// file, in the rasterizer's 1/64 steps) and, for art much larger than the target that shows it
// (backgrounds that reach past the screen's sides), only the part on the target, widened to a
// 64-pixel grid so small moves reuse it. Both the event thread and the preparer plan with it, so
// they agree on the texture's key.
struct ArtPlan {
  double scale = 0;  // 0: nothing to draw
  bool whole = true;
  SvgDocument::Part part;  // when not whole, in the full picture's pixels
  std::string key;         // the texture's key

  // `toScreen`: the layer's transform to screen pixels; `rect`: its rectangle; the file's size;
  // the target's size in pixels. Throws as SvgRasterizer::roundScale does.
  static ArtPlan make(const std::string& artKey, const Matrix& toScreen, const Rect& rect, double fileWidth,
                      double fileHeight, int targetWidth, int targetHeight);
};

}  // namespace platform
