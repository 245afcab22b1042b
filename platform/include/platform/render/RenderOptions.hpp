#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

// Settings shared by every renderer.
struct RenderOptions {
  // Where art files named by ArtLayer::file() are found (the symbol library's folder). A file
  // given as an absolute path is used as it is.
  std::filesystem::path artDir;
  // What shows where nothing is drawn, 0xRRGGBBAA: a deep plum.
  std::uint32_t background = 0x2b1331ff;
  // Texture memory (width * height * 4 bytes per texture) kept for art, text and pictures;
  // beyond it the least recently drawn textures go first.
  std::size_t textureBudgetBytes = std::size_t{96} << 20;
  // A texture not drawn in this many frames is freed even within the budget.
  int idleFramesBeforeFree = 300;
};

}  // namespace platform
