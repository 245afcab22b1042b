#pragma once

#include "platform/device/AlertRequest.hpp"

namespace platform {

// The device's native alerts: a modal box with a message and one to three buttons.
//
// Contract for every implementation:
//  - show() never calls onAnswer itself. The answer comes later, on the event thread, exactly
//    once per alert that was shown.
//  - Where the device offers no alerts (offered() is false), show() does nothing and no answer
//    ever comes. Callers check offered() first and take their "no alerts" path themselves, so
//    they are never left waiting for an answer.
//  - A request without one to three buttons is a programming error: std::invalid_argument.
class AlertService {
 public:
  virtual ~AlertService() = default;

  virtual bool offered() const = 0;
  virtual void show(AlertRequest request, AlertAnswer onAnswer) = 0;
};

}  // namespace platform
