#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class TextAlign { Left, Center, Right };

// How a text field draws its text. Sizes are design pixels (the 1280x800 design space):
// a size of 20 is a 20-pixel em, whatever the window's real scale.
struct TextFormat {
  std::string font = "Quicksand";  // family name, found through fontconfig
  double size = 12;
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;        // extra space between lines, design pixels (may be negative)
  double letterSpacing = 0;  // extra space between letters, design pixels

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
