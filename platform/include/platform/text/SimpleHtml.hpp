#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.hpp"
#include "platform/text/TextSpan.hpp"

namespace platform {

// The small HTML that text fields accept:
//   <b> <i> <u>, <br> (also <br/>), <p> (a paragraph: starts on its own line),
//   <font color="#rrggbb" size="N" face="Family">.
// Tag and attribute names are case-insensitive. Unknown tags are dropped and their text kept;
// a closing tag closes the nearest open tag of its name (and any opened inside it); tags left
// open run to the end. Entities: &amp; &lt; &gt; &quot; &apos; &nbsp; &#NN; &#xHH;. An
// ampersand that does not start one of them, or a '<' that does not start a tag, is text.
// Adjacent runs of the same style are merged; empty runs are left out.
std::vector<TextSpan> parseSimpleHtml(std::string_view html);

// The font sizes the text engine draws, in design pixels. A size outside them, from a tag or a
// format, is clamped: smaller text shows nothing, larger text cannot fit any picture the engine
// makes, and an unbounded size would overflow on its way to Pango's units.
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 2000;

// Plain text as one unstyled run (nothing in it is interpreted).
std::vector<TextSpan> plainSpans(std::string_view text);

// The text that the spans show, without styling.
std::string plainText(const std::vector<TextSpan>& spans);

// Escapes text for Pango markup: & < > " ' become entities.
std::string escapeMarkup(std::string_view text);

// Pango markup for the spans in the base format: one outer span carries the format's family,
// size, colour, bold, italic, underline and letter spacing; each run is an inner span with the
// styles its tags add. Sizes are written in 1024ths of a point, and the text engine lays out at
// 72 dpi, so one point is one design pixel. Line breaks "\r\n" and "\r" become "\n".
// Alignment and leading are not markup: the layout applies them.
std::string toPangoMarkup(const std::vector<TextSpan>& spans, const TextFormat& base);

}  // namespace platform
