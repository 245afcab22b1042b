/*
 * Has the platform's PNG writer put the picture in a temporary folder, then reads that file back
 * in binary mode.
 */
#include "support/PngBytes.hpp"

#include <fstream>
#include <iterator>

#include "platform/gfx/PngFile.hpp"
#include "support/TempDir.hpp"

namespace coravelle::test {

std::string pngBytes(const platform::PixelImage& image) {
  TempDir dir("coravelle-png");
  const auto file = dir / "picture.png";
  platform::writePng(image, file.string());
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace coravelle::test
