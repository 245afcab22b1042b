/*
 * Paints a stage with SDL: each frame clears the target, takes in pictures from the preparer,
 * collects the draw list and draws its items from cached textures. A texture that is missing or
 * stale is made on the spot, for art after looking among the prepared pictures. prepare() feeds
 * the worker with art for a coming screen, and draw() releases those jobs once its frame is done.
 * Art keys come from ArtPlan on both threads, which is how a prepared picture finds its layer.
 */
#include "SdlRendererImpl.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ArtPlan.hpp"
#include "platform/display/ArtLayer.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/log/Log.hpp"

namespace platform {

namespace {

// The renderer keeps its own textures; the rasterizer only keeps documents.
constexpr std::size_t kRasterBudget = 0;

// A held button is drawn at this brightness, so a press shows while the finger is down.
constexpr std::uint8_t kHeldShade = 190;

// scaleX is never negative, so a mirror on either axis shows up in scaleY. A horizontal mirror (a
// = -1, d = 1) comes out as scaleX 1, scaleY -1 and 180 degrees, which is the same picture.
struct Decomposed {
  double scaleX, scaleY, degrees;
};

// Scale then rotation of a matrix without skew; a mirrored one gets a negative scaleY.
Decomposed decompose(const Matrix& m) {
  const double sx = std::hypot(m.a, m.b);
  if (sx == 0) return {0, 0, 0};
  const double det = m.a * m.d - m.b * m.c;
  return {sx, det / sx, std::atan2(m.b, m.a) * 180 / M_PI};
}

// Takes one byte out of a packed colour: 0x11223344 with shift 16 gives 0x22.
std::uint8_t channel(std::uint32_t rgba, int shift) {
  return static_cast<std::uint8_t>((rgba >> shift) & 0xff);
}

}  // namespace

// The `options` parameter has been moved from by the time the texture cache is built, so the
// cache's limits are read from the member.
SdlRenderer::Impl::Impl(SDL_Renderer* renderer, bool owned, bool persistentTarget, RenderOptions options)
    : renderer(renderer),
      owned(owned),
      persistentTarget(persistentTarget),
      options(std::move(options)),
      rasterizer(kRasterBudget),
      textures(renderer, this->options.textureBudgetBytes, this->options.idleFramesBeforeFree) {}

SdlRenderer::Impl::~Impl() {
  // SDL_DestroyRenderer frees the renderer's textures too, so the cache must let go of its own
  // first.
  textures.clear();
  if (owned) SDL_DestroyRenderer(renderer);
}

// Relative names are looked up under artDir; absolute ones, or any name when artDir is empty, pass
// unchanged. Preparing and drawing both resolve names here, so they open the same file.
std::string SdlRenderer::Impl::artPath(const std::string& file) const {
  const std::filesystem::path path(file);
  if (path.is_absolute() || options.artDir.empty()) return file;
  return (options.artDir / path).string();
}

// Tests the bounding box of the transformed rectangle. A turned layer just outside a corner may
// still count as visible, which costs some work but loses nothing.
bool SdlRenderer::Impl::offTarget(const Matrix& m, const Rect& local) const {
  const Rect r = m.applyToRect(local);
  return r.right() < 0 || r.bottom() < 0 || r.x > targetWidth || r.y > targetHeight;
}

void SdlRenderer::Impl::draw(Stage& stage, bool present) {
  // Asked for on every frame, since the size decides which part of large art is planned and what
  // is culled.
  SDL_GetRendererOutputSize(renderer, &targetWidth, &targetHeight);
  const std::uint32_t bg = options.background;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, channel(bg, 24), channel(bg, 16), channel(bg, 8), channel(bg, 0));
  SDL_RenderClear(renderer);
  takePrepared();
  collectDrawList(stage, items);
  // Must run before the items are drawn: drawing takes pictures out of `prepared`, and this step
  // looks there to notice a new screen.
  changeScreenIfPrepared();
  for (const DrawItem& item : items) {
    switch (item.kind) {
      case DrawKind::Art:
        // The casts in this switch hold because walk() sets each kind from a matching
        // dynamic_cast.
        drawArt(static_cast<const ArtLayer&>(*item.object), item);
        break;
      case DrawKind::Picture:
        drawPicture(static_cast<const Picture&>(*item.object), item);
        break;
      case DrawKind::Text:
        drawText(static_cast<const TextField&>(*item.object), item);
        break;
    }
  }
  // The items hold raw pointers into the display tree, so none are kept past the frame.
  items.clear();
  textures.endFrame(!stage.framesActive());
  last.set(stage);
  stage.markDrawn();
  if (present) SDL_RenderPresent(renderer);
  preparer.release();  // a frame is on screen: the next screen's art may be made now
}

// Queues the art under `object` as it would appear below `parent`. The jobs stay held until the
// end of the next draw().
void SdlRenderer::Impl::prepare(const DisplayObject& object, const DisplayObject& parent,
                                const Stage& stage) {
  // A list of its own, so the frame's `items` is left alone.
  std::vector<DrawItem> ahead;
  collectDrawList(object, parent, stage, ahead);
  std::set<std::string> queued;
  for (const DrawItem& item : ahead) {
    if (item.kind != DrawKind::Art) continue;
    const auto& art = static_cast<const ArtLayer&>(*item.object);
    const Rect& rect = art.rect();
    if (rect.empty() || art.file().empty()) continue;
    // The target size is 0 until the first draw, and the stage's size stands in for it. Planning
    // with another size than draw() uses could pick another part, and with it a key that no layer
    // asks for.
    const int w = targetWidth > 0 ? targetWidth : stage.screenWidth();
    const int h = targetHeight > 0 ? targetHeight : stage.screenHeight();
    ArtPreparer::Job job{artPath(art.file()), art.elementId(), art.artKey(), item.toScreen, rect, w, h};
    const Matrix& m = item.toScreen;
    // The placement belongs to the identity because the same art at another scale or position may
    // need another raster. Exact repeats within one call are queued once; to_string keeps six
    // decimals, so smaller differences count as equal.
    std::string id = job.artKey;
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, rect.x, rect.y, rect.width, rect.height})
      id += "," + std::to_string(v);
    if (queued.insert(id).second) preparer.add(std::move(job));
  }
}

// Moves finished pictures from the worker to `prepared`, where they wait as plain pixels until
// drawArt() uploads them. One whose texture already exists is dropped.
void SdlRenderer::Impl::takePrepared() {
  for (ArtPreparer::Done& done : preparer.takeDone())
    if (!textures.contains(done.key)) prepared.insert_or_assign(done.key, std::move(done));
}

// Treats a frame that shows a prepared picture as a change of screen and tells the cache to keep
// just the textures this frame uses. Without a prepared picture in the frame the cache is left as
// it is.
void SdlRenderer::Impl::changeScreenIfPrepared() {
  if (prepared.empty()) return;
  std::set<std::string> keys;
  bool shown = false;
  for (const DrawItem& item : items) {
    std::string key;
    switch (item.kind) {
      case DrawKind::Art:
        key = artKey(static_cast<const ArtLayer&>(*item.object), item);
        // An empty key finds nothing here, since the worker does not hand over pictures without
        // one.
        shown = shown || prepared.count(key) != 0;
        break;
      case DrawKind::Picture:
        if (const auto& image = static_cast<const Picture&>(*item.object).image()) key = pictureKey(*image);
        break;
      case DrawKind::Text:
        key = textKey(static_cast<const TextField&>(*item.object));
        break;
    }
    if (!key.empty()) keys.insert(std::move(key));
  }
  if (shown) textures.keepOnly(keys);
}

const TextureCache::Texture* SdlRenderer::Impl::usePrepared(const std::string& key) {
  const auto found = prepared.find(key);
  if (found == prepared.end()) return nullptr;
  const ArtPreparer::Done& done = found->second;
  // `done` refers into the map, so the entry is erased after the upload has read it.
  const TextureCache::Texture* t = textures.putArt(key, done.image, done.originX, done.originY);
  prepared.erase(found);
  return t;
}

// Gives the key drawArt() will look up, or an empty one when it would draw nothing. Its tests and
// plan must stay in step with drawArt(), or keepOnly() is given the wrong key for a layer about to
// be drawn.
std::string SdlRenderer::Impl::artKey(const ArtLayer& art, const DrawItem& item) {
  const Rect& rect = art.rect();
  if (rect.empty() || art.file().empty() || offTarget(item.toScreen, rect)) return {};
  try {
    const auto doc = rasterizer.document(artPath(art.file()));
    const ArtPlan plan = ArtPlan::make(art.artKey(), item.toScreen, rect, doc->width(), doc->height(),
                                       targetWidth, targetHeight);
    return plan.scale > 0 ? plan.key : std::string();
  } catch (const std::exception&) {
    return {};  // drawArt reports it
  }
}

// One key per field, whatever it says or however large it is; drawText() tells a stale texture by
// its tag and source instead.
std::string SdlRenderer::Impl::textKey(const TextField& field) {
  return "text:" + std::to_string(reinterpret_cast<std::uintptr_t>(&field));
}

// Keyed by the image and not by the Picture, so several Pictures that show one image share a
// texture.
std::string SdlRenderer::Impl::pictureKey(const PixelImage& image) {
  return "picture:" + std::to_string(reinterpret_cast<std::uintptr_t>(&image));
}

// Looks for the texture in the cache, then among the prepared pictures, and rasterises on this
// thread last. A failure skips this layer and the frame goes on.
void SdlRenderer::Impl::drawArt(const ArtLayer& art, const DrawItem& item) {
  const Rect& rect = art.rect();
  if (rect.empty() || art.file().empty() || offTarget(item.toScreen, rect)) return;
  const std::string path = artPath(art.file());
  try {
    const auto doc = rasterizer.document(path);
    const ArtPlan plan = ArtPlan::make(art.artKey(), item.toScreen, rect, doc->width(), doc->height(),
                                       targetWidth, targetHeight);
    if (!(plan.scale > 0)) return;
    const double scale = plan.scale;
    const TextureCache::Texture* t = textures.find(plan.key);
    // The test goes by the art alone, while the queued job may be for another scale or part. The
    // key can therefore still be missing after the wait, and the art is then made below.
    if (!t && preparer.pending(art.artKey())) {
      // The art of a screen being made ahead: wait for it rather than make it twice.
      preparer.finish();
      takePrepared();
    }
    if (!t) t = usePrepared(plan.key);
    if (!t) {
      // A whole picture comes from the rasterizer; a part is rendered straight from the document,
      // and its origin goes into the cache so that drawTexture() can place it.
      if (plan.whole) {
        t = textures.putArt(plan.key, *rasterizer.image(path, scale, art.elementId()), 0, 0);
      } else {
        t = textures.putArt(plan.key, doc->render(scale, art.elementId(), plan.part), plan.part.x,
                            plan.part.y);
      }
      if (!t) return;
    }
    // Texture pixels per local unit of the layer.
    const double tx = scale * doc->width() / rect.width;
    // A file 200 units high in a rectangle 100 high, at scale 1.5, gives 3 texture pixels per
    // local unit. The two axes differ when the rectangle stretches the file.
    const double ty = scale * doc->height() / rect.height;
    drawTexture(*t, item.toScreen, rect.x, rect.y, tx, ty, item.alpha, item.held);
  } catch (const std::exception& e) {
    // Warned about once per art key; otherwise a broken file would fill the log on every frame.
    if (reported.insert(art.artKey()).second) log::warn(std::string("art not drawn: ") + e.what());
  }
}

void SdlRenderer::Impl::drawPicture(const Picture& picture, const DrawItem& item) {
  const auto& image = picture.image();
  if (!image || image->empty()) return;
  const Rect local = picture.localBounds();
  if (local.empty() || offTarget(item.toScreen, local)) return;
  const std::string key = pictureKey(*image);
  const TextureCache::Texture* t = textures.find(key);
  // The same address may come back for a new image after the old one was freed.
  if (t && t->source.lock().get() != static_cast<const void*>(image.get())) t = nullptr;
  if (!t) {
    // The image goes along as the texture's source, which is what the address check above compares
    // on later frames.
    t = textures.put(key, *image, false, std::static_pointer_cast<const void>(image));
    if (!t) return;
  }
  // Set at each use because Pictures that share the texture may differ in smoothing.
  if (t->texture)
    SDL_SetTextureScaleMode(t->texture, picture.smoothing() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  drawTexture(*t, item.toScreen, 0, 0, image->width / local.width, image->height / local.height, item.alpha,
              item.held);
}

// Draws a texture whose pixels are scaleX by scaleY to a local unit, with its whole art starting
// at (localX, localY). The matrix must be free of skew, because SDL is given a size, an angle and
// a flip.
void SdlRenderer::Impl::drawTexture(const TextureCache::Texture& t, const Matrix& m, double localX,
                                    double localY, double scaleX, double scaleY, double alpha, bool held) {
  if (!t.texture) return;
  const Decomposed d = decompose(m);
  // The texture's box in the layer's space, then its centre on screen: SDL rotates and mirrors
  // around the centre of the destination.
  const double w = t.width / scaleX, h = t.height / scaleY;
  // The offsets are in texture pixels: a part that starts at pixel 896, with 2 pixels per unit,
  // sits 448 units in.
  const double x = localX + t.offsetX / scaleX, y = localY + t.offsetY / scaleY;
  const Point centre = m.apply({x + w / 2, y + h / 2});
  const double dw = w * std::abs(d.scaleX), dh = h * std::abs(d.scaleY);
  SDL_FRect dst{static_cast<float>(centre.x - dw / 2), static_cast<float>(centre.y - dh / 2),
                static_cast<float>(dw), static_cast<float>(dh)};
  const bool rotated = std::abs(std::remainder(d.degrees, 360.0)) > 1e-6;
  // Half a pixel of slack on both axes lets a size that is off by rounding count as 1:1. A box at
  // 10.4 then moves to 10.
  if (!rotated && std::abs(dw - t.width) < 0.5 && std::abs(dh - t.height) < 0.5) {
    // Drawn 1:1: land on whole pixels so nothing is resampled.
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(t.width), static_cast<float>(t.height)};
  }
  // decompose() puts a mirror on either axis into scaleY, so a vertical flip together with the
  // angle covers both.
  const int flip = d.scaleY < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  const std::uint8_t shade = held ? kHeldShade : 255;
  // Colour and alpha modulation stay on the texture after a draw, so both are set each time;
  // otherwise a shared texture would keep the last user's shade.
  SDL_SetTextureColorMod(t.texture, shade, shade, shade);
  SDL_SetTextureAlphaMod(t.texture,
                         static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
  SDL_RenderCopyExF(renderer, t.texture, nullptr, &dst, rotated ? d.degrees : 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::Impl::drawText(const TextField& field, const DrawItem& item) {
  const Rect box = field.box();
  if (offTarget(item.toScreen, box)) return;
  // An empty field has nothing to rasterise but may still show its caret.
  if (field.length() > 0) {
    const Decomposed d = decompose(item.toScreen);
    // The larger of the two scales is used for both axes, so unevenly scaled text is shrunk on one
    // axis and not blown up.
    const double px = std::max(std::abs(d.scaleX), std::abs(d.scaleY));
    if (!(px > 0)) return;
    const double scale = SvgRasterizer::roundScale(px);
    // Packs the text's revision and the scale step into one number, so a change of either makes
    // the texture stale. Revision 3 at scale 1.5 gives 3 * 1048576 + 96 = 3145824. The two cannot
    // mix while the step stays below 0x100000.
    const std::uint64_t tag =
        field.contentRevision() * 0x100000 + static_cast<std::uint64_t>(std::llround(scale * 64));
    const std::string key = textKey(field);
    const TextureCache::Texture* t = textures.find(key);
    const auto alive = field.weak_from_this().lock();
    // A new field may reuse a freed one's address and so its key; comparing the owner as well as
    // the tag keeps it from showing the old text.
    if (t && (t->tag != tag || t->source.lock() != alive)) t = nullptr;
    if (!t) {
      // Takes the engine that measures text if it is a Pango one, so layout and drawing agree;
      // otherwise makes one and keeps it for later frames.
      if (!text) text = std::dynamic_pointer_cast<PangoTextEngine>(TextField::defaultMeasurer());
      if (!text) text = std::make_shared<PangoTextEngine>();
      PixelImage image;
      try {
        image = text->render(field.layoutRequest(), scale);
      } catch (const std::exception& e) {
        // A text too large to draw is left out, like art that cannot be drawn; the frame goes on.
        if (reported.insert(key).second) log::warn(std::string("text not drawn: ") + e.what());
        return;
      }
      t = textures.put(key, image, true, std::static_pointer_cast<const void>(alive), tag);
      if (!t) return;
    }
    const Rect inner = field.textRect();
    drawTexture(*t, item.toScreen, inner.x, inner.y, scale, scale, item.alpha, item.held);
  }
  if (field.caretVisible()) drawCaret(field, item);
}

void SdlRenderer::Impl::drawCaret(const TextField& field, const DrawItem& item) {
  // A thin bar after the text's end, on its last line. Without word wrap the last line ends at
  // the text's width (aligned in the box); a wrapped field puts it after the widest line.
  const Rect inner = field.textRect();
  const double lineHeight = field.defaultFormat().size * 1.25;
  const double w = field.length() ? field.textWidth() : 0;
  double x = inner.x + w;
  // Half the free space plus the text: an inner width of 200 with text 100 wide puts the bar at
  // 150.
  if (field.defaultFormat().align == TextAlign::Center) x = inner.x + (inner.width + w) / 2;
  if (field.defaultFormat().align == TextAlign::Right) x = inner.right();
  // Keeps the bar one unit inside the right edge when the text fills the box or runs past it.
  x = std::min(x, inner.right() - 1);
  // At least one line high, so an empty field gets its bar on the first line.
  const double bottom = inner.y + std::max(field.length() ? field.textHeight() : 0.0, lineHeight);
  const Point top = item.toScreen.apply({x, bottom - lineHeight});
  const Point end = item.toScreen.apply({x, bottom});
  const std::uint32_t c = field.textColor();
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The text colour has red in bits 16 to 23 and no alpha read from it, unlike the background,
  // which has red in the top byte.
  SDL_SetRenderDrawColor(renderer, channel(c, 16), channel(c, 8), channel(c, 0),
                         static_cast<std::uint8_t>(std::lround(std::clamp(item.alpha, 0.0, 1.0) * 255)));
  // One and a half local units wide, but at least one pixel: at scale 0.5 the 0.75 is raised to 1.
  const float width = std::max(1.0f, static_cast<float>(std::abs(decompose(item.toScreen).scaleX) * 1.5));
  const SDL_FRect bar{static_cast<float>(top.x), static_cast<float>(top.y), width,
                      static_cast<float>(end.y - top.y)};
  SDL_RenderFillRectF(renderer, &bar);
}

// Copies the current target into tightly packed rows of four bytes per pixel, which is why the
// pitch is w * 4. Returns an empty image on failure. For a window it has to run between drawing
// and presenting.
PixelImage SdlRenderer::Impl::readPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  PixelImage image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
    log::warn(std::string("cannot read the frame back: ") + SDL_GetError());
    return {};
  }
  return image;
}

}  // namespace platform
