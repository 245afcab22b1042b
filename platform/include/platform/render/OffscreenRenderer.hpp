#pragma once

#include <memory>

#include "platform/render/RenderOptions.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SdlRenderer.hpp"

namespace platform {

// The SdlRenderer drawing with SDL's software renderer into a picture in memory: needs no
// display and no SDL_Init. The picture follows the stage's screen size at each draw (a change of
// size starts a new picture and new textures).
class OffscreenRenderer final : public Renderer {
 public:
  explicit OffscreenRenderer(RenderOptions options = {});
  ~OffscreenRenderer() override;

  void draw(Stage& stage) override;
  // The picture as last drawn (read back from memory; nothing is drawn again).
  PixelImage screenshot() override;
  std::string name() const override { return "offscreen"; }
  // As SdlRenderer's, once a first frame made the renderer.
  void prepare(const DisplayObject& object, const DisplayObject& parent) override;

  // The renderer of the present picture size, or nullptr before the first draw.
  SdlRenderer* sdl() { return renderer_.get(); }

 private:
  struct Target;
  RenderOptions options_;
  std::unique_ptr<Target> target_;
  std::unique_ptr<SdlRenderer> renderer_;
};

// The stage drawn at widthPx x heightPx through an OffscreenRenderer. The stage's screen size is
// set for the drawing and put back afterwards.
PixelImage renderToImage(Stage& stage, int widthPx, int heightPx, const RenderOptions& options = {});

}  // namespace platform
