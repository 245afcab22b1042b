/*
 * Opens nothing: each address is filed as opened or refused by urlRefusal, and the result says
 * which.
 */
#include "platform/device/RecordingUrlOpener.hpp"

namespace platform {

bool RecordingUrlOpener::open(const std::string& url) {
  if (urlRefusal(url)) {
    refused_.push_back(url);
    return false;
  }
  opened_.push_back(url);
  return true;
}

void RecordingUrlOpener::clear() {
  opened_.clear();
  refused_.clear();
}

}  // namespace platform
