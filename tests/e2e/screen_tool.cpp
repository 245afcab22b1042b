// Helps the end-to-end scripts look at a real X screen: converts an `xwd -root` dump to PNG and
// compares two screenshots.
//
//   e2e_screen png SCREEN.xwd OUT.png     convert (24- or 32-bit TrueColor dumps)
//   e2e_screen differ A.png B.png         exit 0 when the two pictures differ visibly
//   e2e_screen drawn SCREEN.xwd           exit 0 when the screen shows more than one colour
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/PixelImage.hpp"
#include "platform/gfx/PngFile.hpp"

namespace {

std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

platform::PixelImage readScreenDump(const std::string& in);

int toPng(const std::string& in, const std::string& out) {
  platform::writePng(readScreenDump(in), out);
  return 0;
}

int drawn(const std::string& in) {
  const platform::PixelImage image = readScreenDump(in);
  for (std::size_t i = 4; i + 3 < image.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (image.rgba[i + c] != image.rgba[c]) return 0;
  return 1;
}

platform::PixelImage readScreenDump(const std::string& in) {
  std::ifstream file(in, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 100) throw std::runtime_error(in + " is not a screen dump");
  auto field = [&](int index) { return bigEndian(bytes, static_cast<std::size_t>(index) * 4); };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t colours = field(19);
  const std::size_t start = headerSize + std::size_t{colours} * 12;
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) ||
      bytes.size() < start + std::size_t{bytesPerLine} * height)
    throw std::runtime_error(in + ": only whole 24- or 32-bit screen dumps are read");
  platform::PixelImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(std::size_t{width} * height * 4);
  const std::size_t step = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &bytes[start + std::size_t{y} * bytesPerLine + x * step];
      unsigned char* q = &image.rgba[(std::size_t{y} * width + x) * 4];
      // Least significant byte first: blue, green, red.
      q[0] = byteOrder == 0 ? p[2] : p[step - 3];
      q[1] = byteOrder == 0 ? p[1] : p[step - 2];
      q[2] = byteOrder == 0 ? p[0] : p[step - 1];
      q[3] = 255;
    }
  return image;
}

int differ(const std::string& a, const std::string& b) {
  const platform::PixelImage first = platform::readPng(a);
  const platform::PixelImage second = platform::readPng(b);
  if (first.width != second.width || first.height != second.height) return 0;
  std::size_t changed = 0;
  for (std::size_t i = 0; i + 3 < first.rgba.size(); i += 4)
    if (std::abs(first.rgba[i] - second.rgba[i]) + std::abs(first.rgba[i + 1] - second.rgba[i + 1]) +
            std::abs(first.rgba[i + 2] - second.rgba[i + 2]) >
        24)
      ++changed;
  // A change of the screen covers at least a thousandth of it (a typed word does).
  return changed * 1000 > first.rgba.size() / 4 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "png" && argc == 4) return toPng(argv[2], argv[3]);
    if (mode == "differ" && argc == 4) return differ(argv[2], argv[3]);
    if (mode == "drawn" && argc == 3) return drawn(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "e2e_screen: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: e2e_screen png SCREEN.xwd OUT.png | e2e_screen differ A.png B.png\n";
  return 2;
}
