#pragma once

#include <string>

#include "platform/display/PixelImage.hpp"

namespace platform {

class DisplayObject;
class Stage;

// Draws a stage: its children, then its overlay, bottom first, at the stage's screen size
// (Stage::setScreenSize) scaled and centred as the stage says; then presents the frame and marks
// the stage drawn. The caller decides when to draw (Stage::needsRedraw()).
class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void draw(Stage& stage) = 0;
  // The last frame at its real pixel size; empty before the first draw, or when the stage last
  // drawn is gone.
  virtual PixelImage screenshot() = 0;
  // A short name for logs and figures ("software", "opengl", "null", ...).
  virtual std::string name() const = 0;
  // Starts making the art of `object`, not shown yet, as it will look as a child of `parent`
  // (on the stage), so the frame that first shows it has little left to do. Renderers that keep
  // nothing ignore it.
  virtual void prepare(const DisplayObject& /*object*/, const DisplayObject& /*parent*/) {}
};

}  // namespace platform
