/*
 * Checks SVG drawing at two levels by looking at the pixels of small fixture pictures. SvgDocument
 * loads one file, reports its size and renders it, whole or one element, at a given scale;
 * SvgRasterizer puts a cache in front of that, with file, rounded scale and element id as the key.
 * The cache tests compare pointers: an equal one is a hit, a different one a new drawing. Budgets
 * count pixel bytes and the least recently used picture goes first, so the order of calls in those
 * tests decides what they find.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/SvgDocument.hpp"
#include "platform/gfx/SvgRasterizer.hpp"

namespace platform {
namespace {

const std::string kDir = std::string(CORAVELLE_TEST_DATA) + "/svg/";

// Straight RGBA channels of one pixel, compared with a tolerance for antialiasing and rounding.
void expectPixel(const PixelImage& image, int x, int y, std::uint32_t rgba, int tolerance = 2) {
  // A failed ASSERT leaves only this helper, which keeps pixel() within the image; the calling
  // test goes on.
  ASSERT_LT(x, image.width);
  ASSERT_LT(y, image.height);
  const std::uint32_t got = image.pixel(x, y);
  // Red is the top byte and alpha the lowest, so 0x0000FF80 is full blue with alpha 128. Channels
  // are compared one by one because a single step of red would change the whole number by over 16
  // million.
  for (int shift : {24, 16, 8, 0}) {
    const int a = static_cast<int>((got >> shift) & 0xFF);
    const int b = static_cast<int>((rgba >> shift) & 0xFF);
    EXPECT_LE(std::abs(a - b), tolerance)
        << "at (" << x << ", " << y << ") got " << std::hex << got << " expected " << rgba;
  }
}

TEST(SvgDocument, RectAtScaleOneAndTwo) {
  const SvgDocument doc(kDir + "rect.svg");
  EXPECT_EQ(doc.width(), 40);
  EXPECT_EQ(doc.height(), 20);
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const PixelImage image = doc.render(scale);
    ASSERT_EQ(image.width, 40 * scale);
    ASSERT_EQ(image.height, 20 * scale);
    // Takes document coordinates, so the same points serve both scales. Halves pick the pixel
    // beside an edge: 29.5 becomes column 29 at scale 1 and 59 at scale 2, each the last one
    // inside a rectangle that ends at 30.
    const auto at = [&](double x, double y, std::uint32_t rgba) {
      expectPixel(image, static_cast<int>(x * scale), static_cast<int>(y * scale), rgba);
    };
    at(10, 5, 0xFF0000FF);  // the red rect's corners, inside
    at(29.5, 14.5, 0xFF0000FF);
    at(20, 10, 0xFF0000FF);
    at(9.5, 10, 0x00000000);  // just outside it
    at(30.5, 10, 0x00000000);
    at(20, 4.5, 0x00000000);
    at(0, 0, 0x00000000);
    at(35, 10, 0x0000FF80);  // half-transparent blue, unpremultiplied
  }
}

TEST(SvgDocument, GradientAndSizeFromTheViewBox) {
  const SvgDocument doc(kDir + "gradient.svg");
  EXPECT_EQ(doc.width(), 100);
  EXPECT_EQ(doc.height(), 10);
  const PixelImage image = doc.render(2);
  ASSERT_EQ(image.width, 200);
  // The wider tolerance allows for pixel centres that miss the exact stops: the centre of column 0
  // is already 0.5/200 of the way along, about 0.6 of 255.
  expectPixel(image, 0, 10, 0x0000FFFF, 4);
  expectPixel(image, 100, 10, 0x800080FF, 4);
  expectPixel(image, 199, 10, 0xFF0000FF, 4);
  // Red grows steadily from left to right.
  for (int x = 20; x < 200; x += 20) EXPECT_GT(image.pixel(x, 5) >> 24, image.pixel(x - 20, 5) >> 24) << x;
}

TEST(SvgDocument, UseDrawsTheDefinedShapeAtEachPlace) {
  // A fractional scale turns the 30 by 10 document into 45 by 15. Column 7 then lies over x = 5
  // and column 37 over x = 25, the middles of the two uses.
  const PixelImage image = SvgDocument(kDir + "use.svg").render(1.5);
  ASSERT_EQ(image.width, 45);
  ASSERT_EQ(image.height, 15);
  expectPixel(image, 7, 7, 0x00FF00FF);   // first use, x 1..9
  expectPixel(image, 22, 7, 0x00000000);  // the definition itself is not drawn
  expectPixel(image, 37, 7, 0x00FF00FF);  // second use (xlink:href), x 21..29
}

TEST(SvgDocument, OneElementById) {
  const SvgDocument doc(kDir + "rect.svg");
  EXPECT_TRUE(doc.hasElement("blue"));
  EXPECT_FALSE(doc.hasElement("green"));
  // Drawing one element keeps the full canvas, 40 * 2 wide. Pixel (40, 20) is (20, 10) in the
  // document, the middle of the red rectangle, and must stay clear; (70, 20) is (35, 10), in the
  // blue one.
  const PixelImage blue = doc.render(2, "blue");
  ASSERT_EQ(blue.width, 80);  // at its place in the whole document
  expectPixel(blue, 40, 20, 0x00000000);
  expectPixel(blue, 70, 20, 0x0000FF80);
  try {
    doc.render(1, "green");
    FAIL() << "an unknown id must be refused";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("rect.svg"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("green"), std::string::npos) << e.what();
  }
}

TEST(SvgDocument, UnreadableFilesGiveErrorsNamingThem) {
  for (const char* name : {"missing.svg", "garbage.svg"}) {
    try {
      SvgDocument doc(kDir + name);
      FAIL() << name << " loaded";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(name), std::string::npos) << message;
      // Both names have 11 characters, so a message made of the path alone would end at
      // kDir.size() + 11. The limit asks for at least 20 characters more.
      EXPECT_GT(message.size(), kDir.size() + 30) << "librsvg's reason is missing: " << message;
    }
  }
  EXPECT_THROW(SvgDocument(kDir + "rect.svg").render(0), std::runtime_error);
}

class SvgRasterizerTest : public ::testing::Test {
 protected:
  // Width times height times four channel bytes: 3200, 12800 and 7200 bytes for rect.svg at scales
  // 1, 2 and 1.5.
  static constexpr std::size_t kRectAt1 = 40 * 20 * 4;
  static constexpr std::size_t kRectAt2 = 80 * 40 * 4;
  static constexpr std::size_t kRectAt15 = 60 * 30 * 4;
  const std::string rect = kDir + "rect.svg";
};

TEST_F(SvgRasterizerTest, SameKeySameImageAndScalesRoundToSixtyFourths) {
  SvgRasterizer cache;
  const auto one = cache.image(rect, 1.0);
  EXPECT_EQ(cache.image(rect, 1.0), one);
  // 1.004 * 64 is 64.256, which rounds to 64, the same key as 1.0.
  EXPECT_EQ(cache.image(rect, 1.004), one);  // rounds to 64/64
  const auto two = cache.image(rect, 2.0);
  EXPECT_NE(two, one);
  EXPECT_EQ(two->width, 2 * one->width);
  const auto blue = cache.image(rect, 1.0, "blue");
  EXPECT_NE(blue, one);
  EXPECT_EQ(blue->pixel(20, 10), 0u);
  EXPECT_EQ(cache.cachedImages(), 3u);
  EXPECT_EQ(cache.cachedBytes(), 2 * kRectAt1 + kRectAt2);
  // Three pictures came from one parsed document, since scale and element id matter only when
  // drawing.
  EXPECT_EQ(cache.loadedDocuments(), 1u);
  EXPECT_EQ(SvgRasterizer::roundScale(1.515625 + 0.001), 1.515625);
  // 0.001 * 64 would round to 0, a scale that render() refuses, so the smallest step, 1/64, is
  // used instead.
  EXPECT_EQ(SvgRasterizer::roundScale(0.001), 1.0 / 64);
  EXPECT_THROW(SvgRasterizer::roundScale(-1), std::runtime_error);
}

TEST_F(SvgRasterizerTest, EvictsTheLeastRecentlyUsedPastTheBudget) {
  // 23199 bytes, one too few for all three pictures together, so adding the third must push one
  // out.
  SvgRasterizer cache(kRectAt1 + kRectAt2 + kRectAt15 - 1);
  const auto one = cache.image(rect, 1);
  const auto two = cache.image(rect, 2);
  EXPECT_EQ(cache.image(rect, 1), one);  // now 2 is the least recently used
  const auto oneAndHalf = cache.image(rect, 1.5);
  EXPECT_EQ(cache.cachedBytes(), kRectAt1 + kRectAt15);
  EXPECT_LE(cache.cachedBytes(), cache.budgetBytes());
  EXPECT_EQ(cache.image(rect, 1), one);
  EXPECT_EQ(cache.image(rect, 1.5), oneAndHalf);
  const auto twoAgain = cache.image(rect, 2);
  // two is still held here, so its address cannot have been reused: a different pointer does prove
  // a new drawing.
  EXPECT_NE(twoAgain, two);  // drawn anew
  EXPECT_EQ(twoAgain->rgba, two->rgba);
  EXPECT_EQ(two->width, 80);  // a picture let go stays whole for its holder
}

TEST_F(SvgRasterizerTest, APictureLargerThanTheBudgetIsDrawnButNotKept) {
  SvgRasterizer cache(kRectAt1);
  const auto one = cache.image(rect, 1);
  const auto two = cache.image(rect, 2);
  EXPECT_EQ(two->width, 80);
  EXPECT_NE(cache.image(rect, 2), two);
  // The oversized picture did not push out the one that fits.
  EXPECT_EQ(cache.image(rect, 1), one);
  // A lower budget takes effect at once, without waiting for the next picture.
  cache.setBudgetBytes(0);
  EXPECT_EQ(cache.cachedImages(), 0u);
}

TEST_F(SvgRasterizerTest, TrimAndClearLetGoOfPicturesAndDocuments) {
  SvgRasterizer cache;
  cache.image(rect, 1);
  cache.image(rect, 2);
  cache.image(kDir + "use.svg", 1);
  // The cache holds 3200 + 12800 + 1200 = 17200 bytes against a limit of 16000. Dropping the
  // oldest picture leaves 14000, so the other two stay.
  cache.trim(kRectAt2 + kRectAt1);  // keeps the two most recent
  EXPECT_EQ(cache.cachedImages(), 2u);
  // Trimming also lets go of the parsed documents, although pictures remain; a later drawing has
  // to load its file again.
  EXPECT_EQ(cache.loadedDocuments(), 0u);
  cache.clear();
  EXPECT_EQ(cache.cachedImages(), 0u);
  EXPECT_EQ(cache.cachedBytes(), 0u);
  EXPECT_EQ(cache.image(rect, 1)->width, 40);
}

TEST_F(SvgRasterizerTest, LoadedDocumentsAreBoundedAndErrorsPassThrough) {
  // The second argument limits the parsed documents to two, apart from the byte budget for
  // pictures.
  SvgRasterizer cache(SvgRasterizer::kDefaultBudgetBytes, 2);
  const auto first = cache.document(rect);
  EXPECT_EQ(cache.document(rect), first);
  cache.document(kDir + "use.svg");
  cache.document(kDir + "gradient.svg");
  EXPECT_EQ(cache.loadedDocuments(), 2u);
  EXPECT_NE(cache.document(rect), first);  // was the least recently used
  EXPECT_THROW(cache.image(kDir + "missing.svg", 1), std::runtime_error);
  EXPECT_THROW(cache.image(rect, 1, "nothing"), std::runtime_error);
  // Neither failed call left an entry behind, and document() alone adds no picture.
  EXPECT_EQ(cache.cachedImages(), 0u);
}

}  // namespace
}  // namespace platform
