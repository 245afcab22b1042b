/*
 * Compiles a pattern of permitted characters into a list of ranges once, so that filter can test
 * each character of a text through allows.
 */
#include "platform/text/CharRestriction.hpp"

#include <utility>

#include "Utf8.hpp"

namespace platform {

CharRestriction::CharRestriction(std::string_view pattern) {
  if (pattern.empty()) return;
  hasPattern_ = true;
  std::vector<char32_t> chars;
  std::vector<bool> literal;
  for (std::size_t i = 0; i < pattern.size();) {
    char32_t c = utf8::next(pattern, i);
    bool escaped = false;
    if (c == '\\' && i < pattern.size()) {
      c = utf8::next(pattern, i);
      escaped = true;
    }
    chars.push_back(c);
    literal.push_back(escaped);
  }
  // A leading unescaped '^' means everything is allowed until a rule excludes it; the loop below
  // then flips allow to false for what follows.
  defaultAllow_ = !chars.empty() && chars[0] == '^' && !literal[0];
  bool allow = true;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == '^' && !literal[i]) {
      allow = !allow;
      continue;
    }
    char32_t first = chars[i];
    char32_t last = first;
    // A '-' makes a range only with a character on both sides; elsewhere, or escaped, it stands
    // for itself.
    if (i + 2 < chars.size() && chars[i + 1] == '-' && !literal[i + 1]) {
      last = chars[i + 2];
      i += 2;
      if (last < first) std::swap(first, last);
    }
    rules_.push_back({first, last, allow});
  }
}

bool CharRestriction::allows(char32_t c) const {
  if (!hasPattern_) return true;
  bool result = defaultAllow_;
  // The last matching rule wins: with "a-z^e", 'e' matches a-z first and is then refused.
  for (const Rule& rule : rules_) {
    if (c >= rule.first && c <= rule.last) result = rule.allow;
  }
  return result;
}

std::string CharRestriction::filter(std::string_view text) const {
  if (!hasPattern_) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = utf8::next(text, i);
    if (allows(c)) out.append(text.substr(start, i - start));
  }
  return out;
}

}  // namespace platform
