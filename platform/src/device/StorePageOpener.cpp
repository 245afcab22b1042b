/*
 * Rewrites store detail addresses to a web page and passes others on unchanged; the next opener
 * does the opening and its result is returned.
 */
#include "platform/device/StorePageOpener.hpp"

#include <cctype>
#include <utility>

namespace platform {

namespace {

constexpr std::string_view kDetails = "market://details?";

// The prefix must be lower-case, since only the text is lowered.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

StorePageOpener::StorePageOpener(UrlOpener& next, std::string webDetailsPage)
    : next_(next), webDetailsPage_(std::move(webDetailsPage)) {}

std::string StorePageOpener::translate(const std::string& url) const {
  if (!startsWithIgnoringCase(url, kDetails)) return url;
  return webDetailsPage_ + "?" + url.substr(kDetails.size());
}

bool StorePageOpener::open(const std::string& url) {
  return next_.open(translate(url));
}

}  // namespace platform
