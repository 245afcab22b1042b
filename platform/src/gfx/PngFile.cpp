/*
 * Writes and reads PNG files through cairo, using cairo_pixels to convert between straight RGBA
 * and cairo surfaces. A failure is thrown as std::runtime_error with the path in it.
 */
#include "platform/gfx/PngFile.hpp"

#include <stdexcept>

#include "CairoPixels.hpp"

namespace platform {

void writePng(const PixelImage& image, const std::string& path) {
  // fromPixels reads width * height * 4 bytes without checking, so the buffer must match: 2x3
  // needs 24 bytes.
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    throw std::runtime_error("cannot write PNG " + path + ": the picture is empty or malformed");
  }
  const cairo_pixels::Surface surface = cairo_pixels::fromPixels(image);
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write PNG " + path + ": " + cairo_status_to_string(status));
  }
}

PixelImage readPng(const std::string& path) {
  const cairo_pixels::Surface surface(cairo_image_surface_create_from_png(path.c_str()));
  // A failed load still gives a surface; only its status tells.
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot read PNG " + path + ": " + cairo_status_to_string(status));
  }
  return cairo_pixels::toPixels(surface.get());
}

}  // namespace platform
