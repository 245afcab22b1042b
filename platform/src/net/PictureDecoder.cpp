#include "platform/net/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "GifDecoder.hpp"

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

bool inRange(Size s) {
  return s.width > 0 && s.height > 0 && s.width <= kMaxPictureSide && s.height <= kMaxPictureSide;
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
  // again, and could hand bytes that passed the JPEG check to a decoder of another format. GIFs
  // go to our own decoder, which follows the blocks the size check walked.
  SDL_Surface* (*decoder)(SDL_RWops*) = nullptr;
  std::optional<Size> dimensions;
  if ((dimensions = pngSize(data, size))) {
    decoder = IMG_LoadPNG_RW;
  } else if ((dimensions = jpegSize(data, size))) {
    decoder = IMG_LoadJPG_RW;
  } else if (gif::isGif(data, size)) {
    const gif::Walk walk = gif::walk(data, size, kMaxPictureSide);
    if (!walk.damage.empty()) return failure("damaged GIF picture: " + walk.damage);
    dimensions = Size{walk.width, walk.height};
  } else {
    return failure("not a PNG, JPEG or GIF picture");
  }
  // Refused before decoding, so a hostile header can't make the decoder allocate gigabytes.
  if (!inRange(*dimensions)) {
    return failure("picture size " + std::to_string(dimensions->width) + "x" +
                   std::to_string(dimensions->height) + " is out of range");
  }

  if (!decoder) {
    PictureDecode result;
    if (!gif::decodeFirstImage(data, size, result.image, result.error)) {
      return failure("damaged GIF picture: " + result.error);
    }
    return result;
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
