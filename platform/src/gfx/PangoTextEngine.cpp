/*
 * Lays out styled text with Pango, to measure it or to draw it as straight RGBA. Both measure and
 * render build their layout through Impl::layout, so a request breaks into the same lines in each;
 * render applies its scale to the cairo context and leaves the layout alone. The font map and
 * context live as long as the engine, a layout only for one call. Callers deal in design pixels,
 * Pango in whole units of 1/PANGO_SCALE.
 */
#include "platform/gfx/PangoTextEngine.hpp"

#include <pango/pangocairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "CairoPixels.hpp"
#include "FontConfig.hpp"

namespace platform {
namespace {

// Design pixels are points at this resolution: 1 pt = 1 px.
constexpr double kDpi = 72.0;

// Rounds to the nearest unit: with PANGO_SCALE at 1024, 12.5 pixels become 12800.
int toPango(double designPixels) {
  return static_cast<int>(std::lround(designPixels * PANGO_SCALE));
}
double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

PangoAlignment pangoAlignment(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::Left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

// The share of the spare box width that goes to the left of the text: a box of 100 around text of
// 60 starts it at 0, 20 or 40.
double alignFactor(TextAlign align) {
  switch (align) {
    case TextAlign::Center:
      return 0.5;
    case TextAlign::Right:
      return 1.0;
    case TextAlign::Left:
      break;
  }
  return 0.0;
}

// Without a positive width there is no edge to wrap at, and the text keeps its natural width.
bool wraps(const TextLayoutRequest& request) {
  return request.wordWrap && request.multiline && request.width > 0;
}

// True for no spans at all as well as for spans that hold no text.
bool isEmpty(const TextLayoutRequest& request) {
  for (const TextSpan& span : request.spans) {
    if (!span.text.empty()) return false;
  }
  return true;
}

}  // namespace

struct PangoTextEngine::Impl {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;

  Impl() {
    fontconfig::ensureLoaded();
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context, kDpi);
    // Unhinted metrics and unrounded positions keep the layout the same at every scale.
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    // The context has taken its own copy of the options.
    cairo_font_options_destroy(options);
  }

  ~Impl() {
    g_object_unref(context);
    g_object_unref(fontMap);
  }

  Layout layout(const TextLayoutRequest& request) const {
    // The request is const, so line breaks are replaced in a copy.
    std::vector<TextSpan> spans = request.spans;
    if (!request.multiline) {
      for (TextSpan& span : spans) {
        for (char& c : span.text) {
          // Each byte becomes one space, so "\r\n" gives two. Neither byte occurs inside a
          // multi-byte UTF-8 character.
          if (c == '\n' || c == '\r') c = ' ';
        }
      }
    }
    const std::string markup = toPangoMarkup(spans, request.format);
    PangoAttrList* attributes = nullptr;
    char* text = nullptr;
    GError* error = nullptr;
    // The -1 says the markup ends at its NUL, and the 0 that there is no accelerator marker. On
    // failure only the error needs freeing.
    if (!pango_parse_markup(markup.c_str(), -1, 0, &attributes, &text, nullptr, &error)) {
      // Copied first, since clearing the error frees its message.
      const std::string message = error ? error->message : "unknown error";
      g_clear_error(&error);
      throw std::runtime_error("text markup rejected (" + message + "): " + markup);
    }
    Layout layout(pango_layout_new(context));
    pango_layout_set_text(layout.get(), text, -1);
    // Attributes apply to byte ranges of the text, so both must come from the same parse. The
    // layout copies the text and takes its own reference to the attributes, which is why the local
    // ones are released next.
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    g_free(text);

    // The base font also sizes lines that hold no text, such as an empty last line.
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, request.format.font.c_str());
    // Pango takes this size in points, which the context's resolution makes equal to design
    // pixels.
    pango_font_description_set_size(font, toPango(request.format.size));
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    if (wraps(request)) {
      pango_layout_set_width(layout.get(), toPango(request.width));
      // Breaks between words where it can, and inside a word that is too long for a line.
      pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout.get(), pangoAlignment(request.format.align));
    pango_layout_set_spacing(layout.get(), toPango(request.format.leading));
    return layout;
  }
};

PangoTextEngine::PangoTextEngine() : impl_(std::make_unique<Impl>()) {}
PangoTextEngine::~PangoTextEngine() = default;

TextMetrics PangoTextEngine::measure(const TextLayoutRequest& request) {
  TextMetrics metrics;
  // Text without content keeps the default metrics, with no line heights added.
  if (isEmpty(request)) return metrics;
  const Layout layout = impl_->layout(request);
  PangoRectangle logical;
  // The logical rectangle covers full line heights and advances; the ink rectangle would shrink to
  // the visible marks.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  metrics.width = fromPango(logical.width);
  metrics.height = fromPango(logical.height);
  metrics.lineCount = pango_layout_get_line_count(layout.get());
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  // The iterator starts on the first line, and a layout has at least one, so the body runs before
  // the first advance.
  do {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(iter, nullptr, &line);
    metrics.lineHeights.push_back(fromPango(line.height));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return metrics;
}

PixelImage PangoTextEngine::render(const TextLayoutRequest& request, double scale) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(scale > 0) || !std::isfinite(scale))
    throw std::runtime_error("text drawn at a scale that is not positive");
  if (isEmpty(request)) return {};
  const Layout layout = impl_->layout(request);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double textWidth = fromPango(logical.width);
  // A request without a positive width gets a box as wide as its text.
  const double boxWidth = request.width > 0 ? request.width : textWidth;
  // Rounds up so that a partly covered pixel is kept, less a small tolerance for floating-point
  // noise: 100.2 gives 101, but 100.0000001 stays 100.
  const int width = static_cast<int>(std::ceil(boxWidth * scale - 1e-6));
  const int height = static_cast<int>(std::ceil(fromPango(logical.height) * scale - 1e-6));
  if (width <= 0 || height <= 0) return {};
  // Checked before the surface is made, so an oversized request allocates no pixels.
  if (width > cairo_pixels::kMaxSide || height > cairo_pixels::kMaxSide) {
    throw std::runtime_error("text picture too large: " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  const cairo_pixels::Surface surface = cairo_pixels::makeSurface(width, height);
  {
    const cairo_pixels::Context cr(cairo_create(surface.get()));
    // After this the positions below are in design pixels, and glyphs are drawn at their final
    // size instead of being enlarged afterwards.
    cairo_scale(cr.get(), scale, scale);
    // A wrapped layout places its lines inside the box itself; otherwise the lines are aligned
    // among themselves and the block is placed in the box here.
    const double x = wraps(request)
                         ? 0.0
                         : (boxWidth - textWidth) * alignFactor(request.format.align) - fromPango(logical.x);
    // Taking off the logical origin puts the top of the first line at the picture's edge. A
    // centred, unwrapped text of 120 in a box of 200 starts at x 40 when its logical x is 0.
    cairo_move_to(cr.get(), x, -fromPango(logical.y));
    pango_cairo_show_layout(cr.get(), layout.get());
  }
  return cairo_pixels::toPixels(surface.get());
}

}  // namespace platform
