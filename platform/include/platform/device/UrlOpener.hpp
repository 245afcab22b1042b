#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Hands an address to the system to open outside the game (the browser, the store application,
// the mail application). Nothing waits for it: true means the address was handed over, not
// that anything opened it.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const std::string& url) = 0;
};

// Why an address may not be opened, or nothing when it may. Allowed are the schemes http,
// https, mailto and market (the store application's), in any letter case, with something after
// the colon. Refused: an empty address, one without a scheme, any other scheme (javascript:,
// file:, ...), and any address holding a control character (C0, DEL or C1), which no address
// the game builds contains.
std::optional<std::string> urlRefusal(std::string_view url);

}  // namespace platform
