#pragma once

#include <string>

#include "platform/display/PixelImage.hpp"

namespace coravelle::test {

// The picture as the bytes of a PNG file, for a local server to hand out.
std::string pngBytes(const platform::PixelImage& image);

}  // namespace coravelle::test
