#include "platform/net/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace platform {

namespace {

struct Size {
  long width = 0;
  long height = 0;
};

long be16(const std::uint8_t* p) {
  return (long{p[0]} << 8) | p[1];
}
long be32(const std::uint8_t* p) {
  return (be16(p) << 16) | be16(p + 2);
}

std::optional<Size> pngSize(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return Size{be32(data + 16), be32(data + 20)};
}

long le16(const std::uint8_t* p) {
  return p[0] | (long{p[1]} << 8);
}

bool inRange(Size s) {
  return s.width > 0 && s.height > 0 && s.width <= kMaxPictureSide && s.height <= kMaxPictureSide;
}

// What a GIF's block walk found: the first size of the screen or an image that is out of range
// (else the screen's), or why the file cannot be trusted.
struct GifWalk {
  Size size;
  std::string damage;  // empty when the walk reached the trailer or the end of the data
};

// Walks a GIF's blocks as a decoder reads them, so that every image a decoder could allocate is
// seen. The walk is strict where decoders are lenient: our decoder skips stray bytes between
// blocks, and reads one block past an empty first block of a graphic control extension, both of
// which could hide an image descriptor from a reader that does not follow it byte for byte. A
// well-formed GIF has neither, so such a file is refused as damaged.
GifWalk walkGif(const std::uint8_t* data, std::size_t size) {
  GifWalk walk;
  walk.size = {le16(data + 6), le16(data + 8)};
  if (!inRange(walk.size)) return walk;
  std::size_t at = 13;
  if (data[10] & 0x80) at += 3 * (std::size_t{2} << (data[10] & 7));  // global colour table
  // Skips a run of data sub-blocks up to its empty block; false when the data ends first.
  const auto skipSubBlocks = [&] {
    while (at < size && data[at] != 0) at += 1 + std::size_t{data[at]};
    if (at >= size) return false;
    ++at;
    return true;
  };
  bool sawImage = false;
  while (at < size) {
    const std::uint8_t introducer = data[at];
    if (introducer == 0x3B) break;  // trailer
    if (introducer == 0x21) {       // extension: label, then sub-blocks
      if (at + 2 >= size) break;
      if (data[at + 1] == 0xF9 && data[at + 2] == 0) {
        walk.damage = "a graphic control block at byte " + std::to_string(at) + " is empty";
        return walk;
      }
      at += 2;
      if (!skipSubBlocks()) break;
      continue;
    }
    if (introducer != 0x2C) {
      walk.damage = "a stray byte at byte " + std::to_string(at) + " where a block should start";
      return walk;
    }
    if (at + 10 > size) break;  // an image descriptor cut short: nothing to decode
    sawImage = true;
    const Size image{le16(data + at + 5), le16(data + at + 7)};
    if (!inRange(image)) {
      walk.size = image;
      return walk;
    }
    const std::uint8_t flags = data[at + 9];
    at += 10;
    if (flags & 0x80) at += 3 * (std::size_t{2} << (flags & 7));  // local colour table
    ++at;                                                         // the LZW code size
    if (at > size || !skipSubBlocks()) break;
  }
  if (!sawImage) walk.damage = "it holds no image";
  return walk;
}

// The size from the first start-of-frame segment that comes before the scan.
std::optional<Size> jpegSize(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = data[at + 1];
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      at += 2;  // markers without a length
      continue;
    }
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > size) return std::nullopt;
      return Size{be16(data + at + 7), be16(data + at + 5)};
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan or end before any frame
    at += 2 + static_cast<std::size_t>(be16(data + at + 2));
  }
  return std::nullopt;
}

PictureDecode failure(std::string message) {
  return {{}, std::move(message)};
}

}  // namespace

PictureDecode decodePicture(const std::uint8_t* data, std::size_t size) {
  if (!data || size == 0) return failure("empty picture data");
  // Each type goes to its own decoder: a general loader would guess the type from the bytes
  // again, and could hand bytes that passed the JPEG check to a decoder of another format.
  SDL_Surface* (*decoder)(SDL_RWops*) = nullptr;
  std::optional<Size> dimensions;
  if ((dimensions = pngSize(data, size))) {
    decoder = IMG_LoadPNG_RW;
  } else if ((dimensions = jpegSize(data, size))) {
    decoder = IMG_LoadJPG_RW;
  } else if (size >= 13 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
    GifWalk walk = walkGif(data, size);
    if (!walk.damage.empty()) return failure("damaged GIF picture: " + walk.damage);
    dimensions = walk.size;
    decoder = IMG_LoadGIF_RW;
  } else {
    return failure("not a PNG, JPEG or GIF picture");
  }
  // Refused before decoding, so a hostile header can't make the decoder allocate gigabytes.
  if (!inRange(*dimensions)) {
    return failure("picture size " + std::to_string(dimensions->width) + "x" +
                   std::to_string(dimensions->height) + " is out of range");
  }

  SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!source) return failure(SDL_GetError());
  SDL_Surface* decoded = decoder(source);
  SDL_RWclose(source);
  if (!decoded) return failure(std::string("cannot decode picture: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return failure(std::string("cannot convert picture: ") + SDL_GetError());

  PictureDecode result;
  result.image.width = rgba->w;
  result.image.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  result.image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  if (SDL_LockSurface(rgba) == 0) {
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(&result.image.rgba[rowBytes * static_cast<std::size_t>(y)],
                  pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    }
    SDL_UnlockSurface(rgba);
  } else {
    result = failure(std::string("cannot read picture: ") + SDL_GetError());
  }
  SDL_FreeSurface(rgba);
  return result;
}

}  // namespace platform
