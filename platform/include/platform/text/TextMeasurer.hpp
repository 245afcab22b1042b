#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/SimpleHtml.hpp"
#include "platform/text/TextFormat.hpp"
#include "platform/text/TextSpan.hpp"

namespace platform {

// What to lay out: styled text in a format and a box. All lengths are design pixels.
struct TextLayoutRequest {
  std::vector<TextSpan> spans;
  TextFormat format;
  double width = 0;       // box width; with wordWrap, lines break to fit it; 0 = no box
  bool wordWrap = false;  // break lines at the box width (at words, inside a word only if it must)
  bool multiline = true;  // false: line breaks in the text show as blanks, one line only

  static TextLayoutRequest plain(std::string_view text, TextFormat format = {}, double width = 0,
                                 bool wordWrap = false) {
    return {plainSpans(text), std::move(format), width, wordWrap, true};
  }
  static TextLayoutRequest html(std::string_view html, TextFormat format = {}, double width = 0,
                                bool wordWrap = false) {
    return {parseSimpleHtml(html), std::move(format), width, wordWrap, true};
  }
};

// The size of laid-out text, design pixels. The height is that of the lines from the top of the
// first to the bottom of the last, leading between lines included (a text field's text height;
// a field adds its own margins). An empty text measures 0 x 0 with no lines.
struct TextMetrics {
  double width = 0;
  double height = 0;
  int lineCount = 0;
  std::vector<double> lineHeights;  // one per line, leading not included
};

// Measures text. The game's text fields ask this for their wrapped heights; the real one lays
// text out with the real fonts, tests of the display tree may hand in a fake.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual TextMetrics measure(const TextLayoutRequest& request) = 0;
};

}  // namespace platform
