/*
 * Hands an address to xdg-open once urlRefusal has no objection. True means that the spawn
 * function reported success, not that a page appeared.
 */
#include "platform/device/SystemUrlOpener.hpp"

#include <cstring>
#include <utility>

#include "platform/log/Log.hpp"

namespace platform {

SystemUrlOpener::SystemUrlOpener()
    : spawn_([this](const std::vector<std::string>& argv) { return children_.spawn(argv); }) {}

SystemUrlOpener::SystemUrlOpener(Spawn spawn) : spawn_(std::move(spawn)) {}

bool SystemUrlOpener::open(const std::string& url) {
  // Collects openers that have exited since the last call, so they do not linger as zombies.
  children_.reap();
  if (const std::optional<std::string> refusal = urlRefusal(url)) {
    log::warn("not opening an address: " + *refusal);
    return false;
  }
  const int error = spawn_({"xdg-open", url});
  if (error != 0) {
    // Only the scheme goes into the log, not the address.
    const std::string scheme = url.substr(0, url.find(':'));
    log::warn("cannot open a " + scheme + ": address: xdg-open did not start (" + std::strerror(error) + ")");
    return false;
  }
  return true;
}

}  // namespace platform
