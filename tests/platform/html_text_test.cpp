/*
 * Checks the path from simple HTML to Pango markup. parseSimpleHtml turns the input into styled
 * spans, plainText joins their text, and toPangoMarkup writes them inside one outer span that
 * carries the base TextFormat. plainSpans is the other way in, for text whose tags and entities
 * must stay literal. Tables of cases cover the plain text and the markup, while single tests look
 * at span styles, size limits and unusual bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/text/SimpleHtml.hpp"

namespace platform {
namespace {

SpanStyle style(bool bold, bool italic, bool underline) {
  SpanStyle s;
  s.bold = bold;
  s.italic = italic;
  s.underline = underline;
  return s;
}

struct PlainCase {
  const char* html;
  const char* plain;
};

class HtmlPlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(HtmlPlainText, ShowsTheTextWithoutTags) {
  EXPECT_EQ(plainText(parseSimpleHtml(GetParam().html)), GetParam().plain) << GetParam().html;
}

// Entities are decoded once, so a doubly escaped ampersand keeps one level. Unknown or wrongly
// cased names stay as typed, and so do numeric references to zero, to a surrogate such as D800, or
// to a value above 10FFFF. A less-than sign before a space or a digit is text, as is a tag that is
// never closed by a greater-than sign; inside a quoted attribute that sign does not end the tag.
// Paragraphs put a line break between blocks but none at the start or end.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlPlainText,
    ::testing::Values(
        PlainCase{"", ""}, PlainCase{"Hello there", "Hello there"}, PlainCase{"Tom & Jerry", "Tom & Jerry"},
        PlainCase{"A&B", "A&B"}, PlainCase{"&", "&"}, PlainCase{"fish &chips;", "fish &chips;"},
        PlainCase{"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"}, PlainCase{"&amp;amp;", "&amp;"},
        PlainCase{"a&nbsp;b", "a\u00A0b"}, PlainCase{"&#65;&#x42;&#X43;", "ABC"},
        PlainCase{"&#233;t&#xE9;", "\u00E9t\u00E9"}, PlainCase{"&#x1F600;", "\U0001F600"},
        PlainCase{"&#0; &#xD800; &#x110000; &#; &#x; &#12a;", "&#0; &#xD800; &#x110000; &#; &#x; &#12a;"},
        PlainCase{"&AMP; &Amp", "&AMP; &Amp"},
        PlainCase{"<b>bold</b> and <i>it<u>al</u>ic</i>", "bold and italic"},
        PlainCase{"one<br>two<br/>three<BR />four", "one\ntwo\nthree\nfour"},
        PlainCase{"<p>first</p><p>second</p>", "first\nsecond"},
        PlainCase{"before<p>inside</p>after", "before\ninside\nafter"},
        PlainCase{"<span class=\"x\">kept</span> <img src=\"a.png\"/>text", "kept text"},
        PlainCase{"<b>never closed", "never closed"}, PlainCase{"stray </b>close", "stray close"},
        PlainCase{"a < b and c > d", "a < b and c > d"}, PlainCase{"1<2", "1<2"},
        PlainCase{"I <3 you", "I <3 you"}, PlainCase{"open <b", "open <b"},
        PlainCase{"<!-- note -->shown", "shown"},
        PlainCase{"<font color=\"#ff0000\" face='a>b'>red</font>", "red"},
        PlainCase{"Hi PLAYER NAME, it's me", "Hi PLAYER NAME, it's me"}));

TEST(SimpleHtml, SpansCarryTheirTagsStyles) {
  // Styles add up while tags are nested, so c is both bold and italic. Closing the b tag drops
  // both, and d carries underline alone.
  const auto spans = parseSimpleHtml("a<b>b<i>c</i></b><u>d</u>");
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_EQ(spans[0], (TextSpan{"a", {}}));
  EXPECT_EQ(spans[1], (TextSpan{"b", style(true, false, false)}));
  EXPECT_EQ(spans[2], (TextSpan{"c", style(true, true, false)}));
  EXPECT_EQ(spans[3], (TextSpan{"d", style(false, false, true)}));
}

TEST(SimpleHtml, ClosingAnOuterTagClosesTheTagsOpenedInsideIt) {
  const auto spans = parseSimpleHtml("<b>x<i>y</b>z");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[1], (TextSpan{"y", style(true, true, false)}));
  EXPECT_EQ(spans[2], (TextSpan{"z", {}}));
}

TEST(SimpleHtml, FontTagSetsColourSizeAndFace) {
  const auto spans = parseSimpleHtml(
      "<FONT COLOR=\"#FF00aa\" size=\"18\" face=\"Lobster Two\">x<font color=#0f0>y</font></FONT>"
      "<font color=\"red\" size=\"+2\">z</font>");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].style.color, 0xFF00AAu);
  EXPECT_EQ(spans[0].style.size, 18.0);
  EXPECT_EQ(spans[0].style.face, "Lobster Two");
  // Each digit of the short form is doubled: 0, f, 0 gives 00, ff, 00.
  EXPECT_EQ(spans[1].style.color, 0x00FF00u);  // short form, inner tag wins
  EXPECT_EQ(spans[1].style.size, 18.0);        // the rest is inherited
  EXPECT_EQ(spans[2].style, SpanStyle{});      // colour names and relative sizes are not taken
}

TEST(SimpleHtml, AdjacentRunsOfOneStyleMerge) {
  // The span tag sets no style, so c and d merge across its end just as a and b merge across two
  // separate bold tags.
  const auto spans = parseSimpleHtml("<b>a</b><b>b</b><span>c</span>d");
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].text, "ab");
  EXPECT_EQ(spans[1].text, "cd");
}

struct MarkupCase {
  const char* html;
  const char* body;  // the markup inside the outer span of the base format
};

class HtmlMarkup : public ::testing::TestWithParam<MarkupCase> {};

// What toPangoMarkup opens with for a default TextFormat. Pango counts sizes in 1024ths of a
// point, so 12288 is 12 * 1024. If the defaults change, this text must follow, and so must the
// clamping test, which spells out the same font and colour.
constexpr const char* kOuter = "<span font_family=\"Quicksand\" size=\"12288\" foreground=\"#000000\">";

TEST_P(HtmlMarkup, TranslatesToPangoMarkup) {
  EXPECT_EQ(toPangoMarkup(parseSimpleHtml(GetParam().html), TextFormat{}),
            std::string(kOuter) + GetParam().body + "</span>")
      << GetParam().html;
}

// An inner span names only what its tags set, and text without a style of its own gets no inner
// span. Size 20.5 becomes 20.5 * 1024 = 20992, and colour digits come out in lower case. The face
// attribute is decoded first and escaped again on output. An unknown tag such as blink vanishes,
// so x and y form one run.
INSTANTIATE_TEST_SUITE_P(
    Cases, HtmlMarkup,
    ::testing::Values(MarkupCase{"", ""}, MarkupCase{"Tom & Jerry", "Tom &amp; Jerry"},
                      MarkupCase{"&amp; &lt;b&gt;", "&amp; &lt;b&gt;"},
                      MarkupCase{"\"quoted\" it's", "&quot;quoted&quot; it&apos;s"},
                      MarkupCase{"a < b > c", "a &lt; b &gt; c"},
                      MarkupCase{"<b>B</b><i>I</i><u>U</u>",
                                 "<span weight=\"bold\">B</span><span style=\"italic\">I</span>"
                                 "<span underline=\"single\">U</span>"},
                      MarkupCase{"<b><i>both</i></b>", "<span weight=\"bold\" style=\"italic\">both</span>"},
                      MarkupCase{"<font color=\"#C0ffee\">c</font>", "<span foreground=\"#c0ffee\">c</span>"},
                      MarkupCase{"<font size=\"20.5\" face=\"A &amp; &quot;B&quot;\">s</font>",
                                 "<span font_family=\"A &amp; &quot;B&quot;\" size=\"20992\">s</span>"},
                      MarkupCase{"one<br>two", "one\ntwo"},
                      MarkupCase{"<b>open & shut", "<span weight=\"bold\">open &amp; shut</span>"},
                      MarkupCase{"x<blink>y</blink>", "xy"}));

TEST(PangoMarkup, BaseFormatGoesOnTheOuterSpan) {
  TextFormat format;
  format.font = "Lato";
  format.size = 17.25;
  format.color = 0x12ab34;
  format.bold = true;
  format.italic = true;
  format.underline = true;
  format.letterSpacing = 1.5;
  // The size is 17.25 * 1024 = 17664, and the letter spacing uses the same unit: 1.5 * 1024 =
  // 1536.
  EXPECT_EQ(
      toPangoMarkup(plainSpans("x"), format),
      "<span font_family=\"Lato\" size=\"17664\" foreground=\"#12ab34\" weight=\"bold\" style=\"italic\" "
      "underline=\"single\" letter_spacing=\"1536\">x</span>");
}

// Sizes from markup or a format are held to what the text engine can draw, so no size overflows
// on its way to Pango's units.
TEST(PangoMarkup, FontSizesAreClampedToTheDrawableRange) {
  // The limits are computed from the constants, so the test still holds when the range is changed.
  const std::string maxSize = std::to_string(std::lround(kMaxFontSize * 1024));
  const std::string minSize = std::to_string(std::lround(kMinFontSize * 1024));
  const std::pair<const char*, std::string> cases[] = {
      {"<font size=\"1e300\">x</font>", maxSize},
      {"<font size=\"99999999999\">x</font>", maxSize},
      {"<font size=\"0.0000001\">x</font>", minSize},
      {"<font size=\"20\">x</font>", "20480"},
  };
  for (const auto& [html, size] : cases) {
    EXPECT_EQ(toPangoMarkup(parseSimpleHtml(html), TextFormat{}),
              std::string(kOuter) + "<span size=\"" + size + "\">x</span></span>")
        << html;
  }
  TextFormat format;
  format.size = 1e300;
  // Spacing may be negative, so it needs a lower bound as well: this value ends at minus the
  // largest font size.
  format.letterSpacing = -1e300;
  EXPECT_EQ(toPangoMarkup(plainSpans("x"), format), "<span font_family=\"Quicksand\" size=\"" + maxSize +
                                                        "\" foreground=\"#000000\" letter_spacing=\"-" +
                                                        maxSize + "\">x</span>");
}

TEST(PangoMarkup, PlainTextIsEscapedNotInterpreted) {
  const auto spans = plainSpans("<b>R&amp;D</b>\r\nnext\rlast");
  // The carriage returns survive in the spans. It is the markup step that turns both a CR LF pair
  // and a lone CR into one line feed.
  EXPECT_EQ(plainText(spans), "<b>R&amp;D</b>\r\nnext\rlast");
  EXPECT_EQ(toPangoMarkup(spans, TextFormat{}),
            std::string(kOuter) + "&lt;b&gt;R&amp;amp;D&lt;/b&gt;\nnext\nlast</span>");
}

TEST(PangoMarkup, MalformedUtf8AndControlCharactersAreMadeSafe) {
  // The zero byte is added as a char, since inside a literal it would end the text. The stray 0xff
  // becomes U+FFFD, the zero byte and 0x01 are dropped, and the tab and the valid two-byte
  // character stay.
  const std::string bytes = std::string("a\xff") + '\0' + "\x01\tb\xc3\xa9";
  EXPECT_EQ(escapeMarkup(bytes), "a\uFFFD\tb\u00E9");
}

}  // namespace
}  // namespace platform
