/*
 * Finds the size of an SVG picture, and whether an id occurs in it, by scanning the text without
 * an XML parser. For the size, the start tag of the root element is cut into attributes, width and
 * height are converted to pixels, and the viewBox fills in a side that yields nothing. Text that
 * cannot be read gives an empty result instead of an exception, which leaves the message to the
 * caller. The id search is separate and runs over the whole text.
 */
#include "SvgHeader.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace platform::symbols {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The casts matter because isalnum is undefined for negative values, which a plain char may hold.
// Bytes from 0x80 up count as name characters, so UTF-8 names stay in one piece.
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The attributes of the first element's start tag, when that element is <svg> (with or without a
// namespace prefix). Skips the XML declaration, processing instructions, comments and DOCTYPE.
std::optional<std::map<std::string, std::string>> rootAttributes(std::string_view s) {
  std::size_t i = 0;
  if (s.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (true) {
    i = s.find('<', i);
    if (i == std::string_view::npos) return std::nullopt;
    // Tested before the plain "<!" case, which a comment would match too. A comment may contain
    // '>' and must be skipped up to its own end mark.
    if (s.substr(i, 4) == "<!--") {
      const std::size_t end = s.find("-->", i + 4);
      if (end == std::string_view::npos) return std::nullopt;
      i = end + 3;
    } else if (s.substr(i, 2) == "<?") {
      const std::size_t end = s.find("?>", i + 2);
      if (end == std::string_view::npos) return std::nullopt;
      i = end + 2;
    } else if (s.substr(i, 2) == "<!") {
      // DOCTYPE, possibly with an internal subset in brackets.
      int depth = 0;
      std::size_t j = i + 2;
      // A '>' ends the declaration only outside brackets. In <!DOCTYPE svg [<!ENTITY a "b">]> the
      // first '>' is met at depth 1 and passed over, the last one at depth 0 ends it.
      for (; j < s.size(); ++j) {
        if (s[j] == '[')
          ++depth;
        else if (s[j] == ']')
          --depth;
        else if (s[j] == '>' && depth <= 0)
          break;
      }
      if (j >= s.size()) return std::nullopt;
      i = j + 1;
    } else {
      break;
    }
  }
  std::size_t j = i + 1;
  while (j < s.size() && isNameChar(s[j])) ++j;
  std::string_view name = s.substr(i + 1, j - i - 1);
  // Drops a namespace prefix, so "svg:svg" is compared as "svg".
  if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
    name = name.substr(colon + 1);
  if (name != "svg") return std::nullopt;

  std::map<std::string, std::string> attributes;
  while (true) {
    while (j < s.size() && isSpace(s[j])) ++j;
    if (j >= s.size()) return std::nullopt;
    if (s[j] == '>' || s[j] == '/') return attributes;
    const std::size_t nameStart = j;
    while (j < s.size() && isNameChar(s[j])) ++j;
    if (j == nameStart) return std::nullopt;
    std::string key(s.substr(nameStart, j - nameStart));
    while (j < s.size() && isSpace(s[j])) ++j;
    if (j >= s.size() || s[j] != '=') return std::nullopt;
    ++j;
    while (j < s.size() && isSpace(s[j])) ++j;
    if (j >= s.size() || (s[j] != '"' && s[j] != '\'')) return std::nullopt;
    const char quote = s[j++];
    // Looks for the same quote that opened the value, so the other kind may appear within it.
    const std::size_t end = s.find(quote, j);
    if (end == std::string_view::npos) return std::nullopt;
    // The value is kept as written, with entities undecoded. If a name occurs twice, emplace keeps
    // the first.
    attributes.emplace(std::move(key), std::string(s.substr(j, end - j)));
    j = end + 1;
  }
}

std::string_view trim(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  return v;
}

// A leading number; `rest` gets what follows it.
std::optional<double> leadingNumber(std::string_view v, std::string_view& rest) {
  v = trim(v);
  double n = 0;
  const char* first = v.data();
  // from_chars does not accept a leading plus sign, so it is stepped over.
  if (!v.empty() && v.front() == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, v.data() + v.size(), n);
  if (ec != std::errc() || !std::isfinite(n)) return std::nullopt;
  // For "12.5px" this leaves "px". On failure above, rest is not touched.
  rest = v.substr(static_cast<std::size_t>(ptr - v.data()));
  return n;
}

// A length in CSS pixels; empty for relative units (%, em, ex) and anything unreadable.
std::optional<double> length(const std::string& value) {
  std::string_view unit;
  const auto n = leadingNumber(value, unit);
  // Zero and negative lengths count as not given, so the viewBox can supply the side.
  if (!n || *n <= 0) return std::nullopt;
  unit = trim(unit);
  // Pixels per unit, at 96 to the inch: "36pt" gives 36 * 96 / 72 = 48. For "2em" the number ends
  // before the 'e', as no exponent digits follow; "em" is not in the table and the result is
  // empty.
  static const std::map<std::string_view, double> perUnit = {
      {"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4}};
  const auto it = perUnit.find(unit);
  if (it == perUnit.end()) return std::nullopt;
  return *n * it->second;
}

// Reads four numbers split by spaces or commas. The first two are the origin and are read just to
// reach the size: "0 0 24,12" gives 24 by 12.
std::optional<SvgSize> viewBoxSize(const std::string& value) {
  std::vector<double> numbers;
  std::string_view rest = value;
  for (int k = 0; k < 4; ++k) {
    while (!rest.empty() && (isSpace(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
    std::string_view after;
    const auto n = leadingNumber(rest, after);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
    rest = after;
  }
  if (!(numbers[2] > 0) || !(numbers[3] > 0)) return std::nullopt;
  return SvgSize{numbers[2], numbers[3]};
}

}  // namespace

std::optional<SvgSize> svgSize(std::string_view svg) {
  const auto attributes = rootAttributes(svg);
  if (!attributes) return std::nullopt;
  auto get = [&](const char* key) -> std::optional<std::string> {
    const auto it = attributes->find(key);
    if (it == attributes->end()) return std::nullopt;
    return it->second;
  };
  // A side given in units wins; a missing one comes from the viewBox.
  const double noSide = -1;
  // A usable length is above zero, so -1 cannot be mistaken for one.
  const auto side = [&](const char* key) {
    const auto text = get(key);
    const auto value = text ? length(*text) : std::nullopt;
    return value ? *value : noSide;
  };
  const double w = side("width");
  const double h = side("height");
  if (w != noSide && h != noSide) return SvgSize{w, h};
  const auto viewBox = get("viewBox");
  const auto box = viewBox ? viewBoxSize(*viewBox) : std::nullopt;
  if (!box) return std::nullopt;
  // Each side is chosen by itself: width="100" with a viewBox of 24 by 12 gives 100 by 12.
  return SvgSize{w != noSide ? w : box->width, h != noSide ? h : box->height};
}

bool svgHasId(std::string_view svg, std::string_view id) {
  for (const char quote : {'"', '\''}) {
    // The quotes belong to the search text, so "btn" does not match id="btn2".
    std::string needle = "id=";
    needle += quote;
    needle += id;
    needle += quote;
    for (std::size_t at = svg.find(needle); at != std::string_view::npos; at = svg.find(needle, at + 1)) {
      // White space must come before the match, which rules out longer names such as data-id;
      // otherwise the search goes on one character further.
      if (at == 0 || isSpace(svg[at - 1])) return true;
    }
  }
  return false;
}

}  // namespace platform::symbols
