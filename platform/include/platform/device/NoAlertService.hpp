#pragma once

#include "platform/device/AlertService.hpp"

namespace platform {

// A device without native alerts: offered() is false and show() drops the request.
class NoAlertService final : public AlertService {
 public:
  bool offered() const override { return false; }
  void show(AlertRequest request, AlertAnswer onAnswer) override;
};

}  // namespace platform
