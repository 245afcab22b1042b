#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The style a piece of text gets from its HTML tags, on top of the field's TextFormat.
// Unset values fall back to the format; bold, italic and underline add to it.
struct SpanStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<std::uint32_t> color;  // 0xRRGGBB
  std::optional<double> size;          // design pixels
  std::optional<std::string> face;     // font family

  bool operator==(const SpanStyle&) const = default;
};

// A run of text in one style. The text is UTF-8; '\n' is a line break.
struct TextSpan {
  std::string text;
  SpanStyle style;

  bool operator==(const TextSpan&) const = default;
};

}  // namespace platform
