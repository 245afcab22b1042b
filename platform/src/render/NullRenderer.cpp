/*
 * Collects the draw list and counts frames without painting; a screenshot draws the last stage
 * offscreen at its own screen size, or is empty if that stage is gone.
 */
#include "platform/render/NullRenderer.hpp"

#include "platform/display/Stage.hpp"
#include "platform/render/OffscreenRenderer.hpp"

namespace platform {

NullRenderer::NullRenderer(RenderOptions options) : options_(std::move(options)) {}
NullRenderer::~NullRenderer() = default;

void NullRenderer::draw(Stage& stage) {
  collectDrawList(stage, items_);
  ++frames_;
  last_.set(stage);
  stage.markDrawn();
}

PixelImage NullRenderer::screenshot() {
  Stage* stage = last_.get();
  if (!stage) return {};
  return renderToImage(*stage, stage->screenWidth(), stage->screenHeight(), options_);
}

}  // namespace platform
