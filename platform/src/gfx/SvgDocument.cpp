/*
 * Loads an SVG with librsvg, settles its size in pixels and draws it, or one of its elements, as
 * straight RGBA at a given scale. The constructor refuses a file without a positive, finite size,
 * and render builds on that. A part of the picture is drawn by shifting the full-size viewport
 * under a smaller picture. Failures are thrown with the file's name, through Impl::error.
 */
#include "platform/gfx/SvgDocument.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "CairoPixels.hpp"

namespace platform {
namespace {

// CSS pixels: what width="10mm" or "1in" turn into.
constexpr double kDpi = 96.0;

// Copies the message before freeing the error, and leaves the caller's pointer null.
std::string takeMessage(GError*& error) {
  std::string message = error ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

}  // namespace

struct SvgDocument::Impl {
  std::string file;
  RsvgHandle* handle = nullptr;
  double width = 0;
  double height = 0;

  ~Impl() {
    // The handle is null when loading failed and the constructor threw.
    if (handle) g_object_unref(handle);
  }

  std::runtime_error error(const std::string& what) const {
    return std::runtime_error("SVG " + file + ": " + what);
  }
};

SvgDocument::SvgDocument(const std::string& file) : impl_(std::make_unique<Impl>()) {
  // Set before anything can fail, because error() puts it in the message.
  impl_->file = file;
  GError* error = nullptr;
  impl_->handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!impl_->handle) throw impl_->error("cannot load: " + takeMessage(error));
  // Must come before the size is asked for, as physical units are resolved with it: 1in becomes 96
  // pixels.
  rsvg_handle_set_dpi(impl_->handle, kDpi);

  double width = 0;
  double height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(impl_->handle, &width, &height)) {
    // No absolute width and height: the viewBox gives the size.
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(impl_->handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox) {
      width = viewBox.width;
      height = viewBox.height;
    }
  }
  // The negated comparisons refuse NaN as well as zero and negative sizes.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
    throw impl_->error("has no size (give it width and height, or a viewBox)");
  }
  impl_->width = width;
  impl_->height = height;
}

SvgDocument::~SvgDocument() = default;

const std::string& SvgDocument::file() const {
  return impl_->file;
}
double SvgDocument::width() const {
  return impl_->width;
}
double SvgDocument::height() const {
  return impl_->height;
}

bool SvgDocument::hasElement(std::string_view id) const {
  if (id.empty()) return false;
  // librsvg looks elements up by fragment: the id "hat" is asked for as "#hat".
  const std::string ref = "#" + std::string(id);
  return rsvg_handle_has_sub(impl_->handle, ref.c_str());
}

PixelImage SvgDocument::render(double scale, std::string_view elementId) const {
  // A part of the largest allowed size is clamped to the picture, so this draws all of it.
  return render(scale, elementId, Part{0, 0, cairo_pixels::kMaxSide, cairo_pixels::kMaxSide});
}

PixelImage SvgDocument::render(double scale, std::string_view elementId, Part part) const {
  if (!(scale > 0) || !std::isfinite(scale)) throw impl_->error("drawn at a scale that is not positive");
  const double w = impl_->width * scale;
  const double h = impl_->height * scale;
  // Tested while still a double, so the casts to int below stay in range.
  if (w > cairo_pixels::kMaxSide || h > cairo_pixels::kMaxSide) {
    throw impl_->error("picture at scale " + std::to_string(scale) + " is too large");
  }
  // Rounds up past floating-point noise and keeps at least one pixel: 10.2 gives 11, 0.3 gives 1.
  const int pixelsWide = std::max(1, static_cast<int>(std::ceil(w - 1e-6)));
  const int pixelsHigh = std::max(1, static_cast<int>(std::ceil(h - 1e-6)));
  const std::string ref = elementId.empty() ? std::string() : "#" + std::string(elementId);
  if (!elementId.empty() && !rsvg_handle_has_sub(impl_->handle, ref.c_str())) {
    throw impl_->error("has no element with id \"" + std::string(elementId) + "\"");
  }
  // Fits the part to the picture and keeps at least one pixel. In a picture 100 wide, x 90 with
  // width 30 gives 90..100, x -10 with width 30 gives 0..20, and x 150 gives the last column,
  // 99..100.
  const int x0 = std::clamp(part.x, 0, pixelsWide - 1), y0 = std::clamp(part.y, 0, pixelsHigh - 1);
  const int x1 = std::clamp(part.x + std::max(1, part.width), x0 + 1, pixelsWide);
  const int y1 = std::clamp(part.y + std::max(1, part.height), y0 + 1, pixelsHigh);

  std::string failure;
  PixelImage image = cairo_pixels::drawPixels(x1 - x0, y1 - y0, [&](cairo_t* cr) {
    // The negative origin brings pixel (x0, y0) to the picture's corner. Width and height stay
    // those of the whole picture, so a part has the same scale as the full drawing.
    const RsvgRectangle viewport{-static_cast<double>(x0), -static_cast<double>(y0), w, h};
    GError* error = nullptr;
    const gboolean drawn = elementId.empty()
                               ? rsvg_handle_render_document(impl_->handle, cr, &viewport, &error)
                               : rsvg_handle_render_layer(impl_->handle, cr, ref.c_str(), &viewport, &error);
    // Carried out of the callback and thrown once drawPixels has returned.
    if (!drawn) failure = takeMessage(error);
  });
  if (!failure.empty()) throw impl_->error("cannot draw: " + failure);
  return image;
}

}  // namespace platform
