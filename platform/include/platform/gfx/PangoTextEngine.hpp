#pragma once

#include <memory>

#include "platform/display/PixelImage.hpp"
#include "platform/text/TextMeasurer.hpp"

namespace platform {

// Lays out and draws text with Pango on cairo image surfaces; needs no display.
//
// Units: the layout runs at 72 dpi with unhinted metrics and unrounded glyph positions, so one
// design pixel of font size is one Pango pixel at scale 1, and every measure is in design
// pixels whatever scale the text is later drawn at. Drawing at scale s draws the same layout
// through a cairo scale, so glyphs are rasterised at the real screen size and stay crisp while
// the line breaks and the measured size do not change.
//
// Word wrap breaks at word boundaries and inside a word only when the word alone is wider than
// the box. The font map and context are made once per engine; each call builds its own layout.
class PangoTextEngine final : public TextMeasurer {
 public:
  PangoTextEngine();
  ~PangoTextEngine() override;
  PangoTextEngine(const PangoTextEngine&) = delete;
  PangoTextEngine& operator=(const PangoTextEngine&) = delete;

  TextMetrics measure(const TextLayoutRequest& request) override;

  // The text drawn in its colours on a transparent picture of ceil(w * scale) x
  // ceil(h * scale) pixels, straight RGBA, antialiased. h is the measured text height; w is the
  // box width when the request has one (lines aligned inside it; text wider than the box is
  // cut off), else the measured text width. Empty text gives an empty picture.
  PixelImage render(const TextLayoutRequest& request, double scale);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
