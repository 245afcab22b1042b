#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/PixelImage.hpp"

namespace platform {

struct PictureDecode {
  PixelImage image;
  std::string error;  // empty on success
  explicit operator bool() const { return error.empty(); }
};

// The largest width or height accepted; bigger pictures are refused before decoding.
inline constexpr int kMaxPictureSide = 4096;

// Decodes PNG, JPEG or GIF bytes into straight RGBA (of a GIF, its first image). Every size the
// decoder would allocate for is checked first, for a GIF by walking all of its blocks. Anything
// else, damaged data or a picture bigger than kMaxPictureSide on a side gives an error; it never
// crashes.
PictureDecode decodePicture(const std::uint8_t* data, std::size_t size);

}  // namespace platform
