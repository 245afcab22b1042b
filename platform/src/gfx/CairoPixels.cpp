/*
 * Converts between cairo's premultiplied ARGB32 and straight RGBA bytes, and lets callers draw
 * pictures with cairo. toPixels and fromPixels copy between a surface and a picture, while
 * drawPixels lends the picture's own buffer to cairo and converts it in place. A cairo pixel is a
 * native-endian 32-bit word with alpha in the top byte, so pixels are read and written as whole
 * words and split by shifts.
 */
#include "CairoPixels.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::cairo_pixels {

Surface makeSurface(int width, int height) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // On failure cairo returns a surface in an error state, not null, so the status has to be asked.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                             " picture: " + cairo_status_to_string(cairo_surface_status(surface.get())));
  }
  return surface;
}

PixelImage toPixels(cairo_surface_t* surface) {
  // Finishes pending drawing before the pixel memory is read.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    Surface converted = makeSurface(width, height);
    Context cr(cairo_create(converted.get()));
    cairo_set_source_surface(cr.get(), surface, 0, 0);
    cairo_paint(cr.get());
    cr.reset();
    // Goes one level deep at most, since the converted surface is ARGB32.
    return toPixels(converted.get());
  }
  PixelImage image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint8_t* out = image.rgba.data();
  for (int y = 0; y < height; ++y) {
    // A row may be padded, so it is found by the stride and not by width * 4.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x, out += 4) {
      std::uint32_t argb;
      std::memcpy(&argb, row + x * 4, 4);
      const std::uint32_t a = argb >> 24;
      // A fully transparent pixel has no colour to recover, and the division below needs a nonzero
      // alpha.
      if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        continue;
      }
      const auto straight = [a](std::uint32_t c) {
        // Undoes the premultiplication, rounded to nearest: c 64 with a 128 gives (16320 + 64) /
        // 128 = 128. The cap catches a colour larger than its alpha.
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      out[0] = straight((argb >> 16) & 0xFF);
      out[1] = straight((argb >> 8) & 0xFF);
      out[2] = straight(argb & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return image;
}

PixelImage drawPixels(int width, int height, const std::function<void(cairo_t*)>& draw) {
  PixelImage image;
  image.width = width;
  image.height = height;
  const int stride = width * 4;
  // cairo answers -1 for a width it finds too large, which also leads to makeSurface and its
  // error.
  if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != stride) {
    const Surface surface = makeSurface(width, height);  // rows with padding: drawn apart
    {
      const Context cr(cairo_create(surface.get()));
      draw(cr.get());
    }
    return toPixels(surface.get());
  }
  // The new bytes are zero, so drawing starts on a transparent picture.
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  {
    // The surface only borrows the buffer. It must be gone before the picture is handed out, and
    // the vector must not be resized while it exists.
    Surface surface(
        cairo_image_surface_create_for_data(image.rgba.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                               " picture: " + cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    {
      const Context cr(cairo_create(surface.get()));
      draw(cr.get());
    }
    cairo_surface_flush(surface.get());
  }
  // Works in place because both layouts take four bytes and each pixel is read whole before it is
  // overwritten.
  for (std::uint8_t* p = image.rgba.data(); p != image.rgba.data() + image.rgba.size(); p += 4) {
    std::uint32_t argb;
    std::memcpy(&argb, p, 4);
    const std::uint32_t a = argb >> 24;
    if (a == 0) {
      p[0] = p[1] = p[2] = p[3] = 0;
      continue;
    }
    const auto straight = [a](std::uint32_t c) {
      return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    p[0] = straight((argb >> 16) & 0xFF);
    p[1] = straight((argb >> 8) & 0xFF);
    p[2] = straight(argb & 0xFF);
    p[3] = static_cast<std::uint8_t>(a);
  }
  return image;
}

Surface fromPixels(const PixelImage& image) {
  Surface surface = makeSurface(image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const std::uint8_t* in = image.rgba.data();
  for (int y = 0; y < image.height; ++y) {
    unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < image.width; ++x, in += 4) {
      const std::uint32_t a = in[3];
      // Rounds to nearest: c 200 with a 128 gives (25600 + 127) / 255 = 100. The result never
      // exceeds the alpha, and c 255 gives exactly the alpha.
      const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      const std::uint32_t argb = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
      std::memcpy(row + x * 4, &argb, 4);
    }
  }
  // The pixels were written behind cairo's back, so it must be told before it draws from them.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace platform::cairo_pixels
