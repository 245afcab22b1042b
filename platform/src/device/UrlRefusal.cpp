/*
 * Decides whether the game may open an address, returning a reason to refuse or nothing when it
 * may. The tests go from the whole text to its parts: empty, control characters, scheme, allowed
 * scheme, and something after the colon.
 */
#include <array>
#include <cctype>

#include "platform/device/UrlOpener.hpp"

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes{"http", "https", "mailto", "market"};

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// C0 controls, DEL, and the C1 controls U+0080..U+009F as UTF-8 (C2 80..C2 9F).
bool holdsControlCharacter(std::string_view url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for controls below 0x20.
    const auto byte = static_cast<unsigned char>(url[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < url.size()) {
      const auto next = static_cast<unsigned char>(url[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

// The scheme before the first ':' in the form letter *(letter / digit / "+" / "-" / "."),
// lower-cased; empty when the address does not start with one.
std::string schemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(url[0])) return {};
  std::string scheme;
  for (const char c : url.substr(0, colon)) {
    const bool allowed = isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    // A character such as '/' before the colon means there is no scheme, so "a/b:c" yields an
    // empty one.
    if (!allowed) return {};
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

}  // namespace

std::optional<std::string> urlRefusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (holdsControlCharacter(url)) return "the address holds a control character";
  const std::string scheme = schemeOf(url);
  if (scheme.empty()) return "the address has no scheme";
  bool allowed = false;
  for (const std::string_view known : kAllowedSchemes) allowed = allowed || scheme == known;
  if (!allowed) {
    // Cut to 32 characters, so a long scheme cannot flood the message.
    const std::string shown = scheme.size() > 32 ? scheme.substr(0, 32) + "..." : scheme;
    return "the scheme \"" + shown + "\" is not one the game opens";
  }
  // The 1 is the colon: "mailto:" has 7 characters and its scheme 6.
  if (url.size() == scheme.size() + 1) return "the address has nothing after its scheme";
  return std::nullopt;
}

}  // namespace platform
