#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/PixelImage.hpp"

namespace platform::gif {

// What a GIF's block walk found. `width` and `height` are the first size, of the screen or of
// any image, that is out of range (at most `maxSide`, at least 1 on each side), else the screen's.
struct Walk {
  long width = 0;
  long height = 0;
  std::string damage;  // why the file cannot be trusted; empty when it can
};

// True when the bytes start with a GIF signature and the screen descriptor.
bool isGif(const std::uint8_t* data, std::size_t size);

// Walks every block of a GIF. The walk is strict where decoders are lenient: a stray byte where
// a block should start, an empty first block of a graphic control extension and an LZW code size
// outside 2 to 8 are damage, since each makes a lenient decoder read on out of step with the blocks and
// find images that a walk in step never sees.
Walk walk(const std::uint8_t* data, std::size_t size, int maxSide);

// Decodes the first image of a GIF that walk() accepted into straight RGBA at the image's own
// size, with its graphic control's transparent colour clear. Its allocation is the image's
// pixels, known before any data is read. Damaged image data, or data that ends before the
// picture is complete, gives an error.
bool decodeFirstImage(const std::uint8_t* data, std::size_t size, PixelImage& image, std::string& error);

}  // namespace platform::gif
