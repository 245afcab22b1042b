#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/display/PixelImage.hpp"

namespace platform {

// Textures of one SDL renderer by key, least recently drawn first out, bounded by a byte budget
// and by how many frames ago each was last drawn.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // the texture's size in pixels
    int height = 0;
    int offsetX = 0;  // where the texture sits in the full picture it was cut from
    int offsetY = 0;
    std::weak_ptr<const void> source;  // for pictures and text: what the texture was made from
    std::uint64_t tag = 0;             // for text: which content and scale it shows
  };

  TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, int idleFrames);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture under the key, marked as drawn this frame; nullptr when there is none.
  const Texture* find(const std::string& key);
  // Uploads the picture (straight RGBA) under the key, cut to the box of its painted pixels when
  // `trim` is set. An empty or fully transparent picture gives a texture-less entry (drawn as
  // nothing). Returns nullptr when SDL cannot make the texture.
  const Texture* put(const std::string& key, const PixelImage& image, bool trim,
                     std::weak_ptr<const void> source = {}, std::uint64_t tag = 0);
  // As put() with trimming, for art that is a part of a larger picture, from (originX, originY)
  // in it.
  const Texture* putArt(const std::string& key, const PixelImage& image, int originX, int originY);
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  void erase(const std::string& key);
  // Frees every texture whose key is not among `keys`.
  void keepOnly(const std::set<std::string>& keys);

  // Ends a frame: frees the textures not drawn for the idle limit, then trims to the budget.
  // After a frame of a still screen (`still`) every texture it did not draw goes at once, so
  // the screen before it does not stay in memory while nothing is drawn.
  void endFrame(bool still = false);
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t created() const { return created_; }

 private:
  struct Entry {
    std::string key;
    Texture texture;
    std::size_t bytes = 0;
    std::uint64_t lastFrame = 0;
  };
  void drop(std::list<Entry>::iterator it);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  int idleFrames_;
  std::uint64_t frame_ = 1;
  std::size_t bytes_ = 0;
  std::size_t created_ = 0;
  std::list<Entry> entries_;  // most recently drawn first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace platform
