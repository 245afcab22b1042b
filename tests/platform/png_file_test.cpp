/*
 * Writes small images to PNG files and reads them back, checking which colours survive exactly and
 * that bad input or paths throw std::runtime_error. Each test works in a temporary directory with
 * its own name in the path, made before it and removed with its contents afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gfx/PngFile.hpp"

namespace platform {
namespace {

class PngFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("coravelle_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PngFileTest, RoundTripKeepsStraightColours) {
  PixelImage image;
  image.width = 3;
  image.height = 2;
  image.rgba = {255, 0,   0,  255, 0,  255, 0,  255, 0,   0,   255, 255,  // opaque primaries
                200, 100, 50, 128, 10, 20,  30, 0,   255, 255, 255, 1};
  const std::string path = (dir / "shot.png").string();
  writePng(image, path);
  const PixelImage back = readPng(path);
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(back.pixel(x, 0), image.pixel(x, 0));
  // Red is in the top byte and alpha in the lowest, so 200, 100, 50, 128 packs to 0xC8643280.
  // Colours under partial alpha may be off by one through rounding.
  const std::uint32_t half = back.pixel(0, 1);
  EXPECT_EQ(half & 0xFF, 128u);
  EXPECT_NEAR(static_cast<int>(half >> 24), 200, 1);
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 100, 1);
  EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 50, 1);
  EXPECT_EQ(back.pixel(1, 1), 0u);  // clear is clear black
  EXPECT_EQ(back.pixel(2, 1) & 0xFF, 1u);
}

TEST_F(PngFileTest, FailuresNameTheFile) {
  const std::string missing = (dir / "missing.png").string();
  const std::string garbage = (dir / "garbage.png").string();
  // The temporary stream closes at the end of this statement, so the text is written before
  // readPng opens the file.
  std::ofstream(garbage) << "not a png";
  for (const std::string& path : {missing, garbage}) {
    try {
      readPng(path);
      FAIL() << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // A valid image, so in the first write below just the missing directory can cause the throw.
  PixelImage one;
  one.width = one.height = 1;
  one.rgba = {1, 2, 3, 4};
  EXPECT_THROW(writePng(one, (dir / "no" / "such" / "dir.png").string()), std::runtime_error);
  EXPECT_THROW(writePng(PixelImage{}, (dir / "empty.png").string()), std::runtime_error);
}

}  // namespace
}  // namespace platform
