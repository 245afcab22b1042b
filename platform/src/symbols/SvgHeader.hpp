#pragma once

#include <optional>
#include <string_view>

namespace platform::symbols {

struct SvgSize {
  double width = 0;
  double height = 0;
};

// The size of an SVG picture as its root <svg> element gives it, in CSS pixels: its width and
// height attributes (plain numbers, px, pt, pc, in, cm or mm), or for either one that is missing
// or relative, the size of its viewBox. Empty when the text has no <svg> root element or no
// usable size. Reads only the root element's start tag, so any other content is no concern.
std::optional<SvgSize> svgSize(std::string_view svg);

// Whether some element of the text carries id="id" (a plain text search of attributes).
bool svgHasId(std::string_view svg, std::string_view id);

}  // namespace platform::symbols
