/*
 * Checks the request and then drops it, without calling the answer callback.
 */
#include "platform/device/NoAlertService.hpp"

namespace platform {

void NoAlertService::show(AlertRequest request, AlertAnswer) {
  checkAlertRequest(request);
}

}  // namespace platform
