/*
 * Thin public face of the SDL renderer: calls go on to Impl, which owns the textures, the
 * rasterizer and the prepared pictures. The logic kept here is for screenshots and for asking SDL
 * about its driver.
 */
#include "platform/render/SdlRenderer.hpp"

#include <SDL.h>

#include "SdlRendererImpl.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::draw(Stage& stage) {
  impl_->draw(stage, true);
}

void SdlRenderer::prepare(const DisplayObject& object, const DisplayObject& parent) {
  // A parent that is not on a stage has no screen transform, so nothing is prepared.
  if (const Stage* stage = parent.stage()) impl_->prepare(object, parent, *stage);
}

PixelImage SdlRenderer::screenshot() {
  if (impl_->persistentTarget) return impl_->readPixels();
  // A window's back buffer is undefined after a present: draw the frame again and read it
  // before presenting it.
  Stage* stage = impl_->last.get();
  if (!stage) return {};
  const bool pending = stage->needsRedraw();
  impl_->draw(*stage, false);
  PixelImage image = impl_->readPixels();
  SDL_RenderPresent(impl_->renderer);
  // The extra draw marked the stage as drawn; a redraw that was due before is asked for again.
  if (pending) stage->invalidateStage();
  return image;
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "sdl";
  return info.name;
}

void SdlRenderer::setBackground(std::uint32_t rgba) {
  // Read at the start of each draw, so it shows from the next frame on.
  impl_->options.background = rgba;
}

bool SdlRenderer::software() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

std::size_t SdlRenderer::textureBytes() const {
  return impl_->textures.bytes();
}
std::size_t SdlRenderer::cachedTextures() const {
  return impl_->textures.size();
}
std::size_t SdlRenderer::texturesCreated() const {
  return impl_->textures.created();
}
std::size_t SdlRenderer::preparedPictures() const {
  return impl_->prepared.size();
}
void SdlRenderer::clearTextures() {
  // Pictures waiting in `prepared` are kept; cleared textures are made again when a draw needs
  // them.
  impl_->textures.clear();
}
SvgRasterizer& SdlRenderer::rasterizer() {
  return impl_->rasterizer;
}

}  // namespace platform
