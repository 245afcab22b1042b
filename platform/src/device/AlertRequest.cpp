/*
 * Refuses an alert without buttons or with more than three by throwing std::invalid_argument; the
 * alert services call it first.
 */
#include "platform/device/AlertRequest.hpp"

#include <stdexcept>

namespace platform {

void checkAlertRequest(const AlertRequest& request) {
  if (request.buttons.empty() || request.buttons.size() > 3) {
    throw std::invalid_argument("an alert has one to three buttons, not " +
                                std::to_string(request.buttons.size()));
  }
}

}  // namespace platform
