// Feeds arbitrary text to the symbol library's SVG header reader. A size it gives is positive and
// finite; looking for ids never fails.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "symbols/SvgHeader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view svg(reinterpret_cast<const char*>(data), size);
  if (const auto found = platform::symbols::svgSize(svg)) {
    if (!(found->width > 0) || !(found->height > 0) || !std::isfinite(found->width) ||
        !std::isfinite(found->height))
      std::abort();
  }
  (void)platform::symbols::svgHasId(svg, "a");
  (void)platform::symbols::svgHasId(svg, "");
  (void)platform::symbols::svgHasId(svg, svg.substr(0, 8));
  return 0;
}
