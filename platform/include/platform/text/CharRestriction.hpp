#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The characters an input field accepts, written as a pattern: listed characters and ranges
// ("A-Za-z " is the letters and the blank). A '^' switches between allowing and refusing the
// characters that follow ("^0-9" is everything but digits; "a-z^q" is a to z but q); the last
// rule that covers a character decides. A backslash makes the next character literal ("\\-",
// "\\^", "\\\\"). An empty pattern allows everything.
class CharRestriction {
 public:
  CharRestriction() = default;
  explicit CharRestriction(std::string_view pattern);

  bool allows(char32_t c) const;
  // The UTF-8 text with every refused character dropped.
  std::string filter(std::string_view utf8) const;
  bool allowsAll() const { return !hasPattern_; }

 private:
  struct Rule {
    char32_t first;
    char32_t last;
    bool allow;
  };
  std::vector<Rule> rules_;
  bool defaultAllow_ = true;
  bool hasPattern_ = false;
};

}  // namespace platform
