/*
 * Reads a small HTML subset into styled text spans and writes such spans out as Pango markup.
 * Parser walks the input once, gathering plain text until a tag arrives; a stack of open tags
 * holds the style in force, and append gives that style to the gathered text. Malformed markup is
 * never an error: what cannot be read as a tag or entity stays as text, and unknown tags vanish
 * while their content remains. On the way out, toPangoMarkup wraps the spans in the base format
 * and escapes their text again.
 */
#include "platform/text/SimpleHtml.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Utf8.hpp"

namespace platform {
namespace {

char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameChar(char c) {
  return isAlpha(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':';
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes the entity at s[pos] == '&'. Returns its length and appends its text, or returns 0
// when it is no entity (the ampersand is then plain text).
std::size_t decodeEntity(std::string_view s, std::size_t pos, std::string& out) {
  const std::size_t semi = s.find(';', pos + 1);
  // A semicolon more than 12 characters away is taken as unrelated, so an ampersand in running
  // text stays as typed.
  if (semi == std::string_view::npos || semi - pos > 12) return 0;
  const std::string_view name = s.substr(pos + 1, semi - pos - 1);
  static constexpr struct {
    std::string_view name;
    std::string_view text;
  } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
  for (const auto& entity : kNamed) {
    if (name == entity.name) {
      out += entity.text;
      return semi - pos + 1;
    }
  }
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  // Eight hexadecimal digits exactly fill the 32 bits of value, so the loop below cannot overflow.
  if (digits.empty() || digits.size() > 8) return 0;
  char32_t value = 0;
  for (char c : digits) {
    const int d = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return 0;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
  }
  // Zero, surrogates and values above 0x10FFFF are no characters; returning 0 leaves the entity
  // visible as text.
  if (value == 0 || !utf8::isScalarValue(value)) return 0;
  utf8::append(out, value);
  return semi - pos + 1;
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      // Decoded text is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
      if (const std::size_t n = decodeEntity(s, i, out)) {
        i += n;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

std::optional<std::uint32_t> parseColor(std::string_view v) {
  if (v.empty() || v[0] != '#') return std::nullopt;
  v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 3) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : v) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
    // The short form doubles each digit: "#f80" runs through 0xff and 0xff88 to 0xff8800.
    if (v.size() == 3) value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

std::optional<double> parseSize(std::string_view v) {
  double value = 0;
  // from_chars stops at the first character it cannot use, so "14px" gives 14, while "+2" and
  // "big" give nothing. The negated comparison below also turns NaN away.
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (ec != std::errc{} || end == v.data() || !(value > 0)) return std::nullopt;
  return std::clamp(value, kMinFontSize, kMaxFontSize);
}

struct Attribute {
  std::string name;
  std::string value;
};

struct Tag {
  std::string name;
  bool closing = false;
  std::vector<Attribute> attributes;
};

// Parses the inside of <...>, without the angle brackets.
Tag parseTag(std::string_view body) {
  Tag tag;
  std::size_t i = 0;
  if (i < body.size() && body[i] == '/') {
    tag.closing = true;
    ++i;
  }
  while (i < body.size() && isNameChar(body[i])) tag.name += lower(body[i++]);
  while (i < body.size()) {
    while (i < body.size() && (isSpace(body[i]) || body[i] == '/')) ++i;
    Attribute attribute;
    while (i < body.size() && isNameChar(body[i])) attribute.name += lower(body[i++]);
    // Steps over a character that cannot start a name, such as a stray quote; without this the
    // loop would never advance.
    if (attribute.name.empty()) {
      ++i;
      continue;
    }
    while (i < body.size() && isSpace(body[i])) ++i;
    // An attribute without '=' is kept with an empty value.
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && isSpace(body[i])) ++i;
      std::size_t start = i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        start = i;
        while (i < body.size() && body[i] != quote) ++i;
        attribute.value = decodeEntities(body.substr(start, i - start));
        if (i < body.size()) ++i;
      } else {
        while (i < body.size() && !isSpace(body[i])) ++i;
        attribute.value = decodeEntities(body.substr(start, i - start));
      }
    }
    tag.attributes.push_back(std::move(attribute));
  }
  return tag;
}

// Finds the '>' that ends a tag starting at `open`, skipping quoted attribute values.
std::size_t findTagEnd(std::string_view s, std::size_t open) {
  char quote = 0;
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      // Only a quote after '=' opens a value; a stray one elsewhere is taken as it is.
      std::size_t j = i;
      while (j > open && isSpace(s[j - 1])) --j;
      if (j > open && s[j - 1] == '=') quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

class Parser {
 public:
  // The unnamed bottom entry holds the default style. close never removes it, so open_.back() is
  // valid throughout.
  explicit Parser(std::string_view html) : in_(html) { open_.push_back({"", {}}); }

  std::vector<TextSpan> run() {
    std::string text;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '<' && startsMarkup()) {
        // Gathered text must be written before the tag changes the stack, or it would take on the
        // style of the tag that follows it.
        flush(text);
        readMarkup();
      } else if (c == '&') {
        if (const std::size_t n = decodeEntity(in_, pos_, text)) {
          pos_ += n;
        } else {
          text += '&';
          ++pos_;
        }
      } else {
        text += c;
        ++pos_;
      }
    }
    flush(text);
    return std::move(spans_);
  }

 private:
  struct Open {
    std::string name;
    SpanStyle style;
  };

  // Decides whether '<' starts markup or is plain text. "a < b" and "x <3" stay text, and so does
  // a tag whose '>' never comes. Comments and declarations count even when unterminated.
  bool startsMarkup() const {
    if (pos_ + 1 >= in_.size()) return false;
    const char next = in_[pos_ + 1];
    if (next == '!' || next == '?') return true;
    if (isAlpha(next)) return findTagEnd(in_, pos_) != std::string_view::npos;
    if (next == '/' && pos_ + 2 < in_.size() && isAlpha(in_[pos_ + 2]))
      return findTagEnd(in_, pos_) != std::string_view::npos;
    return false;
  }

  void readMarkup() {
    const char next = in_[pos_ + 1];
    if (next == '!' && in_.substr(pos_, 4) == "<!--") {
      // An unterminated comment swallows the rest of the input.
      const std::size_t end = in_.find("-->", pos_ + 4);
      pos_ = end == std::string_view::npos ? in_.size() : end + 3;
      return;
    }
    if (next == '!' || next == '?') {
      const std::size_t end = in_.find('>', pos_);
      pos_ = end == std::string_view::npos ? in_.size() : end + 1;
      return;
    }
    // startsMarkup has already found this end, so it is not npos here.
    const std::size_t end = findTagEnd(in_, pos_);
    const Tag tag = parseTag(in_.substr(pos_ + 1, end - pos_ - 1));
    pos_ = end + 1;
    if (tag.closing) {
      close(tag.name);
    } else {
      openTag(tag);
    }
  }

  void openTag(const Tag& tag) {
    // Starts from a copy of the enclosing style, so nested tags add up, and removing the entry
    // later brings the outer style back.
    SpanStyle style = open_.back().style;
    if (tag.name == "br") {
      // Has no content to style, so nothing goes on the stack.
      append("\n");
      return;
    }
    if (tag.name == "b") {
      style.bold = true;
    } else if (tag.name == "i") {
      style.italic = true;
    } else if (tag.name == "u") {
      style.underline = true;
    } else if (tag.name == "font") {
      for (const Attribute& a : tag.attributes) {
        if (a.name == "color") {
          // An unreadable value leaves the inherited colour in place.
          if (auto color = parseColor(a.value)) style.color = color;
        } else if (a.name == "size") {
          if (auto size = parseSize(a.value)) style.size = size;
        } else if (a.name == "face" && !a.value.empty()) {
          style.face = a.value;
        }
      }
    } else if (tag.name == "p") {
      // The break is only noted here and written by append once more text follows, so a paragraph
      // at the very start or end leaves no blank line.
      if (!spans_.empty() && !spans_.back().text.ends_with('\n')) pendingBreak_ = true;
    } else {
      return;  // unknown: dropped, its text stays
    }
    open_.push_back({tag.name, std::move(style)});
  }

  void close(const std::string& name) {
    // Searches from the innermost tag outwards and also drops whatever was opened inside the
    // match: in "<b><i>x</b>y" the y is plain. A closing tag without a match changes nothing.
    for (std::size_t i = open_.size(); i-- > 1;) {
      if (open_[i].name == name) {
        open_.resize(i);
        if (name == "p") pendingBreak_ = true;
        return;
      }
    }
  }

  void flush(std::string& text) {
    if (text.empty()) return;
    append(text);
    text.clear();
  }

  void append(std::string_view text) {
    if (pendingBreak_) {
      // Cleared before the nested append, which would otherwise see the flag again and recurse
      // without end.
      pendingBreak_ = false;
      if (!spans_.empty() && !spans_.back().text.ends_with('\n')) append("\n");
    }
    const SpanStyle& style = open_.back().style;
    // Neighbours of equal style are merged, so "a<b></b>b" gives one span.
    if (!spans_.empty() && spans_.back().style == style) {
      spans_.back().text += text;
    } else {
      spans_.push_back({std::string(text), style});
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<Open> open_;
  std::vector<TextSpan> spans_;
  bool pendingBreak_ = false;
};

// Escapes for both element text and attribute values, so quotes are covered too. With
// normaliseBreaks, "\r\n" and a lone "\r" each become a single "\n"; without it, "\r" passes
// through.
void appendEscaped(std::string& out, std::string_view text, bool normaliseBreaks) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      utf8::append(out, utf8::next(text, i));  // malformed bytes become U+FFFD
      continue;
    }
    ++i;
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\r':
        if (!normaliseBreaks) {
          out += c;
        } else {
          out += '\n';
          if (i < text.size() && text[i] == '\n') ++i;
        }
        break;
      default:
        // Control characters other than tab and line breaks have no place in a text field.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        break;
    }
  }
}

std::string colorAttribute(std::uint32_t rgb) {
  // Holds '#', six digits and the terminating zero; the mask below keeps the number to six digits.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buffer;
}

// Pango's units for a length in design pixels, held to what the engine draws (a format's size
// or spacing may come from anywhere), so the conversion cannot overflow.
std::string pangoSize(double designPixels) {
  // clamp passes NaN through and lround has no defined result for it, so it is replaced first. A
  // length of 12 gives "12288".
  if (std::isnan(designPixels)) designPixels = 0;
  return std::to_string(std::lround(std::clamp(designPixels, -kMaxFontSize, kMaxFontSize) * 1024));
}

std::string pangoFontSize(double designPixels) {
  if (std::isnan(designPixels)) designPixels = kMinFontSize;
  return pangoSize(std::clamp(designPixels, kMinFontSize, kMaxFontSize));
}

// The value is escaped, so a quote inside a font name cannot end the attribute early.
void attribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  appendEscaped(out, value, false);
  out += '"';
}

}  // namespace

std::vector<TextSpan> parseSimpleHtml(std::string_view html) {
  return Parser(html).run();
}

std::vector<TextSpan> plainSpans(std::string_view text) {
  if (text.empty()) return {};
  return {TextSpan{std::string(text), {}}};
}

std::string plainText(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const TextSpan& span : spans) out += span.text;
  return out;
}

std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text, false);
  return out;
}

// The outer span carries the base format and each inner span states only its differences. Bold,
// italic and underline can be added by a span but not switched off, because a false flag writes
// nothing.
std::string toPangoMarkup(const std::vector<TextSpan>& spans, const TextFormat& base) {
  std::string out = "<span";
  attribute(out, "font_family", base.font);
  attribute(out, "size", pangoFontSize(base.size));
  attribute(out, "foreground", colorAttribute(base.color));
  if (base.bold) attribute(out, "weight", "bold");
  if (base.italic) attribute(out, "style", "italic");
  if (base.underline) attribute(out, "underline", "single");
  if (base.letterSpacing != 0) attribute(out, "letter_spacing", pangoSize(base.letterSpacing));
  out += '>';
  for (const TextSpan& span : spans) {
    std::string open;
    const SpanStyle& s = span.style;
    if (s.face) attribute(open, "font_family", *s.face);
    if (s.size) attribute(open, "size", pangoFontSize(*s.size));
    if (s.color) attribute(open, "foreground", colorAttribute(*s.color));
    if (s.bold) attribute(open, "weight", "bold");
    if (s.italic) attribute(open, "style", "italic");
    if (s.underline) attribute(open, "underline", "single");
    // A span without a style of its own goes directly into the outer span.
    if (!open.empty()) out += "<span" + open + '>';
    appendEscaped(out, span.text, true);
    if (!open.empty()) out += "</span>";
  }
  out += "</span>";
  return out;
}

}  // namespace platform
