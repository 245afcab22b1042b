/*
 * Checks the font lookup and the Pango text engine against the fonts installed on the machine
 * running the tests. A test builds a TextLayoutRequest from plain or html text and a format, then
 * passes it to measure for sizes or to render for pixels. Rendered images are boiled down by inkOf
 * to the extent and amount of ink, so placement and coverage can be checked without stored
 * reference pictures. Glyph shapes come from real fonts, which is why many checks use ranges and
 * tolerances instead of exact numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/FontCheck.hpp"
#include "platform/gfx/PangoTextEngine.hpp"

namespace platform {
namespace {

// The columns and rows that hold any ink.
struct Ink {
  // -1 means no ink was found. Otherwise these are zero-based positions, with right and bottom
  // naming the last inked column and row, not one past it.
  int left = -1, right = -1, top = -1, bottom = -1;
  int pixels = 0;
  int partial = 0;      // neither clear nor solid: antialiased edges
  double coverage = 0;  // the sum of alpha, in whole pixels
  // The + 1 turns the inclusive right column into an edge: ink in columns 140 to 159 gives (140 +
  // 159 + 1) / 2 = 150, the middle of a 300-wide image.
  double centreX() const { return (left + right + 1) / 2.0; }
};

Ink inkOf(const PixelImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Alpha sits in the lowest byte of a pixel, with the colour in the 24 bits above it.
      const std::uint32_t alpha = image.pixel(x, y) & 0xFF;
      if (alpha == 0) continue;
      ++ink.pixels;
      ink.coverage += alpha / 255.0;
      if (alpha < 255) ++ink.partial;
      // Columns restart on each row, so left and right must be compared with what was seen so far.
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      // Rows are visited from the top down, so the first inked row is the top and the latest one
      // is the bottom so far.
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  }
  return ink;
}

TextFormat quicksand(double size, double leading = 0) {
  TextFormat format;
  format.font = "Quicksand";
  format.size = size;
  format.leading = leading;
  return format;
}

class PangoTextEngineTest : public ::testing::Test {
 protected:
  PangoTextEngine engine;
};

TEST(FontCheck, TheGamesFontsAreInstalledAndAMissingOneIsReported) {
  // The lower-case "quicksand" checks that the match ignores letter case.
  for (const char* family : {"Quicksand", "Comfortaa", "Lobster Two", "Lato", "quicksand"}) {
    EXPECT_TRUE(fontAvailable(family)) << family << " matched " << matchedFontFamily(family);
  }
  EXPECT_FALSE(fontAvailable("No Such Family Anywhere"));
  EXPECT_FALSE(fontAvailable(""));
  // fontconfig still picks something for a missing family: the check must not trust that.
  EXPECT_FALSE(matchedFontFamily("No Such Family Anywhere").empty());
}

// One text in one box: the three lengths wrap to one, two and three lines.
TEST_F(PangoTextEngineTest, WrappedHeightGrowsByOneLineHeightPlusLeadingPerLine) {
  const char* texts[] = {"Hello there", "Hello there, how are you doing",
                         "Hello there, how are you doing on this lovely day"};
  // Leading goes between lines, so n lines carry n - 1 of it: with a leading of 4, three lines add
  // 8 to their own heights.
  for (const double leading : {0.0, 4.0}) {
    SCOPED_TRACE(leading);
    TextMetrics m[3];
    for (int i = 0; i < 3; ++i) {
      m[i] = engine.measure(TextLayoutRequest::plain(texts[i], quicksand(20, leading), 200, true));
      EXPECT_EQ(m[i].lineCount, i + 1) << texts[i];
      ASSERT_EQ(m[i].lineHeights.size(), static_cast<std::size_t>(i + 1));
      EXPECT_LE(m[i].width, 200.0);
    }
    const double line = m[0].height;
    EXPECT_GT(line, 20.0);  // a line is taller than the em ...
    EXPECT_LT(line, 32.0);  // ... but not by much
    EXPECT_LT(m[0].height, m[1].height);
    EXPECT_LT(m[1].height, m[2].height);
    EXPECT_NEAR(m[1].height, 2 * line + leading, 1.0);
    EXPECT_NEAR(m[2].height, 3 * line + 2 * leading, 1.0);
    // The per-line heights leave the leading out; with a leading of 4 included they would miss
    // this tolerance.
    for (double h : m[2].lineHeights) EXPECT_NEAR(h, line, 0.5);
  }
}

TEST_F(PangoTextEngineTest, WithoutWordWrapTextStaysOnItsLines) {
  const char* text = "Hello there, how are you doing on this lovely day";
  // The box is still 200 wide here, but with word wrap off the measure reports the natural width
  // of the line, which runs past the box.
  const TextMetrics wide = engine.measure(TextLayoutRequest::plain(text, quicksand(20), 200, false));
  EXPECT_EQ(wide.lineCount, 1);
  EXPECT_GT(wide.width, 200.0);

  // A carriage return followed by a newline counts as one break, so this is three lines and not
  // four.
  EXPECT_EQ(engine.measure(TextLayoutRequest::plain("one\ntwo\r\nthree", quicksand(20))).lineCount, 3);
  TextLayoutRequest single = TextLayoutRequest::plain("one\ntwo", quicksand(20), 300, true);
  // With multiline off, neither the newline nor the word wrap asked for above may start a second
  // line.
  single.multiline = false;
  EXPECT_EQ(engine.measure(single).lineCount, 1);
}

TEST_F(PangoTextEngineTest, AWordWiderThanTheBoxBreaksInsideTheWord) {
  const TextMetrics m =
      engine.measure(TextLayoutRequest::plain("Supercalifragilistic", quicksand(20), 60, true));
  EXPECT_GE(m.lineCount, 3);
  EXPECT_LE(m.width, 60.0);
}

TEST_F(PangoTextEngineTest, StylesFromHtmlChangeTheMeasure) {
  const TextFormat format = quicksand(20);
  const double plain = engine.measure(TextLayoutRequest::html("Hello darling", format)).width;
  EXPECT_GT(engine.measure(TextLayoutRequest::html("<b>Hello darling</b>", format)).width, plain);
  // Size 40 is twice the format's 20, so the width should double, give or take rounding.
  EXPECT_NEAR(engine.measure(TextLayoutRequest::html("<font size=\"40\">Hello darling</font>", format)).width,
              2 * plain, 2.0);
  // The largest run decides the height of a shared line; 1.8 leaves some slack below the ideal
  // factor of 2.
  const TextMetrics mixed = engine.measure(TextLayoutRequest::html("a<font size=\"40\">B</font>", format));
  EXPECT_GT(mixed.height, 1.8 * engine.measure(TextLayoutRequest::html("aB", format)).height);
  TextFormat spaced = format;
  spaced.letterSpacing = 2;
  // The text has 13 characters and so 12 gaps, adding 24. Spacing after the last letter as well
  // would add 26 and fail.
  EXPECT_NEAR(engine.measure(TextLayoutRequest::plain("Hello darling", spaced)).width, plain + 12 * 2,
              1.0);  // between letters
}

TEST_F(PangoTextEngineTest, BareAmpersandsAndMarkupCharactersAreText) {
  const TextFormat format = quicksand(20);
  // The same visible text is given as entities, as loose html and as plain text; the widths must
  // agree, so no character may be dropped or doubled.
  const double escaped = engine.measure(TextLayoutRequest::html("Tom &amp; Jerry &lt;3", format)).width;
  EXPECT_GT(escaped, 0.0);
  EXPECT_DOUBLE_EQ(engine.measure(TextLayoutRequest::html("Tom & Jerry <3", format)).width, escaped);
  EXPECT_DOUBLE_EQ(engine.measure(TextLayoutRequest::plain("Tom & Jerry <3", format)).width, escaped);
  EXPECT_GT(inkOf(engine.render(TextLayoutRequest::html("R&D <b>&", format), 1)).pixels, 0);
  EXPECT_GT(inkOf(engine.render(TextLayoutRequest::plain("</span><b>\"'&", format), 1)).pixels, 0);
}

TEST_F(PangoTextEngineTest, EmptyTextMeasuresNothing) {
  const TextMetrics m = engine.measure(TextLayoutRequest::html("<b></b>", quicksand(20), 200, true));
  EXPECT_EQ(m.lineCount, 0);
  EXPECT_EQ(m.width, 0.0);
  EXPECT_EQ(m.height, 0.0);
  // An empty text gives an empty image at this scale too, in line with its zero size.
  EXPECT_TRUE(engine.render(TextLayoutRequest::plain("", quicksand(20)), 2).empty());
}

TEST_F(PangoTextEngineTest, RenderingIsSizedByScaleAndLeavesTheMeasureAlone) {
  TextFormat format = quicksand(18);
  format.color = 0xcc2255;
  const TextLayoutRequest request =
      TextLayoutRequest::html("Shall we <b>dance</b> tonight, under the stars?", format, 150, true);
  const TextMetrics before = engine.measure(request);
  const PixelImage one = engine.render(request, 1);
  const PixelImage two = engine.render(request, 2.5);
  const TextMetrics after = engine.measure(request);
  // Exact equality is meant: drawing at another scale must leave nothing behind in the engine that
  // shifts a later measure.
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  EXPECT_EQ(after.lineCount, before.lineCount);

  EXPECT_EQ(one.width, 150);
  EXPECT_EQ(one.height, static_cast<int>(std::ceil(before.height)));
  EXPECT_EQ(two.width, 375);
  // Taking off 1e-6 keeps floating-point noise from adding a row: a product of 50.0000000001 would
  // otherwise round up to 51.
  EXPECT_EQ(two.height, static_cast<int>(std::ceil(before.height * 2.5 - 1e-6)));

  const Ink ink = inkOf(two);
  EXPECT_GT(ink.partial, 0);  // antialiased
  // The same glyphs drawn 2.5 times as large cover 6.25 times the area.
  EXPECT_NEAR(ink.coverage, inkOf(one).coverage * 6.25, inkOf(one).coverage * 6.25 * 0.1);
  // Solid pixels carry the text colour, unpremultiplied.
  int solid = 0;
  for (int y = 0; y < two.height; ++y) {
    for (int x = 0; x < two.width; ++x) {
      const std::uint32_t p = two.pixel(x, y);
      // Edge pixels are skipped because their colour can lose precision when the alpha is divided
      // out again.
      if ((p & 0xFF) != 255) continue;
      ++solid;
      EXPECT_EQ(p >> 8, 0xcc2255u);
    }
  }
  // Without this, an image with no solid pixel would pass the colour loop unchecked.
  EXPECT_GT(solid, 0);
}

TEST_F(PangoTextEngineTest, AlignmentPlacesTheTextInTheBox) {
  for (const bool wrap : {true, false}) {
    for (const TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
      SCOPED_TRACE(testing::Message() << "wrap " << wrap << " align " << static_cast<int>(align));
      TextFormat format = quicksand(20);
      format.align = align;
      const PixelImage image = engine.render(TextLayoutRequest::plain("Hi you", format, 300, wrap), 1);
      ASSERT_EQ(image.width, 300);
      const Ink ink = inkOf(image);
      ASSERT_GT(ink.pixels, 0);
      // The text must be much narrower than the box, or one position could satisfy several
      // alignments at once.
      EXPECT_LT(ink.right - ink.left, 100);
      switch (align) {
        case TextAlign::Left:
          EXPECT_LT(ink.left, 5);
          break;
        case TextAlign::Center:
          EXPECT_NEAR(ink.centreX(), 150, 4);
          break;
        case TextAlign::Right:
          // Columns run from 0 to 299, so this allows up to four empty ones at the right edge, the
          // same slack as on the left.
          EXPECT_GT(ink.right, 294);
          break;
      }
    }
  }
}

}  // namespace
}  // namespace platform
