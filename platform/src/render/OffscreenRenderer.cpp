/*
 * Draws a stage into a memory surface through SDL's software renderer, reusing SdlRenderer for the
 * painting. The surface and renderer are made by the first draw and again when the stage's size
 * changes. renderToImage wraps this in a one-off renderer for a single picture.
 */
#include "platform/render/OffscreenRenderer.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "SdlRendererImpl.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

struct OffscreenRenderer::Target {
  SDL_Surface* surface = nullptr;
  ~Target() { SDL_FreeSurface(surface); }
};

OffscreenRenderer::OffscreenRenderer(RenderOptions options) : options_(std::move(options)) {}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();  // its textures and SDL renderer go before the surface they draw on
  target_.reset();
}

void OffscreenRenderer::draw(Stage& stage) {
  const int w = stage.screenWidth(), h = stage.screenHeight();
  if (!target_ || target_->surface->w != w || target_->surface->h != h) {
    // The old renderer goes before its surface is replaced, as in the destructor. Its texture
    // cache goes with it, so a change of size starts with an empty one.
    renderer_.reset();
    target_ = std::make_unique<Target>();
    target_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target_->surface)
      throw std::runtime_error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target_->surface);
    if (!sdl) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    // The two flags hand the SDL renderer over to Impl and say that its pixels can be read back at
    // any time after a draw.
    renderer_ = std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(sdl, true, true, options_));
  }
  renderer_->draw(stage);
}

void OffscreenRenderer::prepare(const DisplayObject& object, const DisplayObject& parent) {
  // Before the first draw there is no renderer, and the request is dropped.
  if (renderer_) renderer_->prepare(object, parent);
}

PixelImage OffscreenRenderer::screenshot() {
  return renderer_ ? renderer_->screenshot() : PixelImage{};
}

PixelImage renderToImage(Stage& stage, int widthPx, int heightPx, const RenderOptions& options) {
  const int oldW = stage.screenWidth(), oldH = stage.screenHeight();
  // Read before the size changes and the drawing, because draw() marks the stage as drawn.
  const bool pending = stage.needsRedraw();
  stage.setScreenSize(widthPx, heightPx);
  OffscreenRenderer renderer(options);
  renderer.draw(stage);
  PixelImage image = renderer.screenshot();
  stage.setScreenSize(oldW, oldH);
  // Taking a picture changes nothing on the screen: the stage needs a redraw only if it did.
  if (!pending) stage.markDrawn();
  return image;
}

}  // namespace platform
