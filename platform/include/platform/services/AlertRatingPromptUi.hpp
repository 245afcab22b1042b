#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/device/AlertService.hpp"
#include "platform/services/DeferredCalls.hpp"
#include "platform/services/RatingPromptUi.hpp"

namespace platform {

// The rating prompt as a native three-button alert. The labels keep their order (rate, later,
// never), so Return picks the first and Escape the last; the chosen button's index is the
// answer, and a box closed without a choice answers -1 (dismissed).
//
// Where the device offers no alerts, nothing comes up and the prompt is answered -1 at the next
// tick, so it is never left waiting. The scheduler and the alert service must outlive this.
class AlertRatingPromptUi final : public RatingPromptUi {
 public:
  AlertRatingPromptUi(Scheduler& scheduler, AlertService& alerts);

  void show(const std::string& title, const std::string& message, const std::array<std::string, 3>& labels,
            std::function<void(int)> onAnswer) override;

 private:
  DeferredCalls later_;
  AlertService& alerts_;
};

}  // namespace platform
