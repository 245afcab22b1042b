#pragma once

#include <cairo.h>

#include <functional>
#include <memory>

#include "platform/display/PixelImage.hpp"

namespace platform::cairo_pixels {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The largest side of a picture we make; cairo's own limit is 32767.
constexpr int kMaxSide = 16384;

// A transparent ARGB32 surface; throws std::runtime_error when cairo cannot make it.
Surface makeSurface(int width, int height);

// Straight RGBA from a cairo image surface (premultiplied ARGB32, or any other image format,
// which is first painted onto ARGB32).
PixelImage toPixels(cairo_surface_t* surface);

// A width x height picture drawn by `draw` straight into the picture's own memory (cairo draws
// premultiplied ARGB32 there, turned into straight RGBA in place), so a picture is never held
// twice while it is made. Throws std::runtime_error when cairo cannot draw there.
PixelImage drawPixels(int width, int height, const std::function<void(cairo_t*)>& draw);

// A premultiplied ARGB32 surface holding the picture.
Surface fromPixels(const PixelImage& image);

}  // namespace platform::cairo_pixels
