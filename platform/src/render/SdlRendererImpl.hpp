#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ArtPreparer.hpp"
#include "TextureCache.hpp"
#include "platform/gfx/SvgRasterizer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/SdlRenderer.hpp"
#include "platform/render/StageRef.hpp"

namespace platform {

class ArtLayer;
class Picture;
class TextField;
class PangoTextEngine;

// The inside of SdlRenderer, for the application and the offscreen renderer that make the SDL
// renderer it draws with.
struct SdlRenderer::Impl {
  // Draws with `renderer`, destroying it at the end when `owned`. `persistentTarget`: the target
  // keeps its pixels after a present (a software surface), so a screenshot just reads them.
  Impl(SDL_Renderer* renderer, bool owned, bool persistentTarget, RenderOptions options);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void draw(Stage& stage, bool present);
  // Queues the art of `object`, as it will be drawn under `parent` on `stage`, for the
  // preparer.
  void prepare(const DisplayObject& object, const DisplayObject& parent, const Stage& stage);
  // Takes what the preparer finished; the pictures stay in memory until their screen is drawn.
  void takePrepared();
  // At the first frame that draws prepared art (its screen is shown): frees every texture this
  // frame does not draw, so the screen before is gone before the new one's pictures become
  // textures, and no picture is held as pixels and as a texture beside the old screen's.
  void changeScreenIfPrepared();
  // The texture for prepared art under the key, uploaded now, the picture freed; else nullptr.
  const TextureCache::Texture* usePrepared(const std::string& key);
  // The texture keys of art (empty when it is not drawn), of a text field and of an image.
  std::string artKey(const ArtLayer& art, const DrawItem& item);
  static std::string textKey(const TextField& field);
  static std::string pictureKey(const PixelImage& image);
  PixelImage readPixels();

  void drawArt(const ArtLayer& art, const DrawItem& item);
  void drawPicture(const Picture& picture, const DrawItem& item);
  void drawText(const TextField& field, const DrawItem& item);
  void drawCaret(const TextField& field, const DrawItem& item);
  // Draws a texture that shows the local rectangle `local` of the object through `m`, the
  // texture being `scale` texture pixels per local unit (in each direction); `held` shades it.
  void drawTexture(const TextureCache::Texture& t, const Matrix& m, double localX, double localY,
                   double scaleX, double scaleY, double alpha, bool held = false);
  std::string artPath(const std::string& file) const;
  bool offTarget(const Matrix& m, const Rect& local) const;

  SDL_Renderer* renderer;
  bool owned;
  bool persistentTarget;
  RenderOptions options;
  SvgRasterizer rasterizer;
  TextureCache textures;
  ArtPreparer preparer;                               // after the textures: it goes first, joining its thread
  std::map<std::string, ArtPreparer::Done> prepared;  // finished, by texture key, not shown yet
  std::shared_ptr<PangoTextEngine> text;              // the fields' measurer when it is one, else our own
  std::vector<DrawItem> items;
  std::set<std::string> reported;  // art already logged as undrawable
  StageRef last;
  int targetWidth = 0;
  int targetHeight = 0;
};

}  // namespace platform
