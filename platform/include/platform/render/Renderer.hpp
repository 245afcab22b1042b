#pragma once

#include <string>

#include "platform/display/PixelImage.hpp"

namespace platform {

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
};

}  // namespace platform
