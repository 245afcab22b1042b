/*
 * Keeps SDL textures in a list ordered by last use, with a map from key to list position. find()
 * and put() bring an entry to the front and stamp it with the current frame number; endFrame()
 * frees from the back and then advances that number. The byte total grows in put() and shrinks in
 * drop(), the one place where entries leave. Returned pointers lead into list nodes, so they hold
 * until that entry is dropped.
 */
#include "TextureCache.hpp"

#include <algorithm>

#include "platform/log/Log.hpp"

namespace platform {

namespace {

// The box of pixels whose alpha is not 0: {x0, y0, x1, y1}, empty when x1 <= x0.
struct Box {
  int x0, y0, x1, y1;
};

// The right and bottom edges are exclusive: a picture painted only at (3, 4) gives {3, 4, 4, 5}.
// With nothing painted, x1 stays 0, which put() takes as nothing to upload.
Box paintedBox(const PixelImage& image) {
  Box box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x)
      if (row[x * 4 + 3] != 0) {
        first = x;
        break;
      }
    if (first < 0) continue;
    for (int x = image.width - 1; x >= first; --x)
      if (row[x * 4 + 3] != 0) {
        last = x;
        break;
      }
    box.x0 = std::min(box.x0, first);
    box.x1 = std::max(box.x1, last + 1);
    box.y0 = std::min(box.y0, y);
    // Rows are visited downwards, so the latest painted row is the lowest and needs no max.
    box.y1 = y + 1;
  }
  return box;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, int idleFrames)
    : renderer_(renderer), budget_(budgetBytes), idleFrames_(idleFrames) {}

TextureCache::~TextureCache() {
  clear();
}

const TextureCache::Texture* TextureCache::find(const std::string& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator held in index_ stays valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->lastFrame = frame_;
  return &found->second->texture;
}

const TextureCache::Texture* TextureCache::put(const std::string& key, const PixelImage& image, bool trim,
                                               std::weak_ptr<const void> source, std::uint64_t tag) {
  // The old entry goes first, so its bytes are not counted twice. If SDL then fails below, the key
  // has no entry at all.
  erase(key);
  Entry entry{key, {}, 0, frame_};
  entry.texture.source = std::move(source);
  entry.texture.tag = tag;
  Box box{0, 0, image.width, image.height};
  if (trim && !image.empty()) box = paintedBox(image);
  if (!image.empty() && box.x1 > box.x0) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
      log::warn(std::string("cannot make a texture of ") + std::to_string(w) + "x" + std::to_string(h) +
                ": " + SDL_GetError());
      return nullptr;
    }
    // The upload reads the box straight out of the full picture, so the pitch is the full row. In
    // a picture 100 wide, a box at (10, 2) starts at pixel 210, byte 840.
    const std::uint8_t* first = &image.rgba[(static_cast<std::size_t>(box.y0) * image.width + box.x0) * 4];
    SDL_UpdateTexture(texture, nullptr, first, image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.texture = {texture, w, h, box.x0, box.y0, entry.texture.source, tag};
    entry.bytes = static_cast<std::size_t>(w) * h * 4;
    ++created_;
  }
  bytes_ += entry.bytes;
  entries_.push_front(std::move(entry));
  index_[key] = entries_.begin();
  return &entries_.front().texture;
}

const TextureCache::Texture* TextureCache::putArt(const std::string& key, const PixelImage& image,
                                                  int originX, int originY) {
  if (!put(key, image, true)) return nullptr;
  // put() has just pushed the new entry to the front.
  Entry& entry = entries_.front();
  entry.texture.offsetX += originX;
  entry.texture.offsetY += originY;
  return &entry.texture;
}

void TextureCache::keepOnly(const std::set<std::string>& keys) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    if (!keys.count(it->key)) drop(it);
    it = next;
  }
}

void TextureCache::erase(const std::string& key) {
  if (const auto found = index_.find(key); found != index_.end()) drop(found->second);
}

void TextureCache::drop(std::list<Entry>::iterator it) {
  if (it->texture.texture) SDL_DestroyTexture(it->texture.texture);
  bytes_ -= it->bytes;
  // The index goes first, because the key is stored in the node that the next line destroys.
  index_.erase(it->key);
  entries_.erase(it);
}

void TextureCache::endFrame(bool still) {
  // The list is ordered by last use, so the idle ones and the over-budget ones are at its end;
  // the textures of the frame just drawn are never freed here.
  while (!entries_.empty()) {
    auto last = std::prev(entries_.end());
    if (last->lastFrame == frame_) break;
    // With a limit of 2 at frame 10, an entry last drawn in frame 8 stays and one from frame 7
    // goes. A negative limit counts as 0.
    const bool idle =
        still || frame_ - last->lastFrame > static_cast<std::uint64_t>(std::max(0, idleFrames_));
    if (!idle && bytes_ <= budget_) break;
    drop(last);
  }
  ++frame_;
}

void TextureCache::clear() {
  while (!entries_.empty()) drop(entries_.begin());
}

}  // namespace platform
