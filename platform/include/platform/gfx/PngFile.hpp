#pragma once

#include <string>

#include "platform/display/PixelImage.hpp"

namespace platform {

// Writes the picture as a PNG file with alpha. Fully transparent pixels are written as
// transparent black. Throws std::runtime_error naming the file on failure.
void writePng(const PixelImage& image, const std::string& path);

// Reads a PNG file into straight RGBA. Throws std::runtime_error naming the file when it is
// missing or not a readable PNG.
PixelImage readPng(const std::string& path);

}  // namespace platform
