/*
 * Asks the rating question through the alert service and passes on the index of the chosen label,
 * or -1 when the alert was dismissed or none can be offered.
 */
#include "platform/services/AlertRatingPromptUi.hpp"

#include <utility>

namespace platform {

AlertRatingPromptUi::AlertRatingPromptUi(Scheduler& scheduler, AlertService& alerts)
    : later_(scheduler), alerts_(alerts) {}

void AlertRatingPromptUi::show(const std::string& title, const std::string& message,
                               const std::array<std::string, 3>& labels, std::function<void(int)> onAnswer) {
  if (!onAnswer) onAnswer = [](int) {};
  if (!alerts_.offered()) {
    // Posted, not called here, so on this path onAnswer does not run inside show().
    later_.post(0, [onAnswer = std::move(onAnswer)] { onAnswer(-1); });
    return;
  }
  AlertRequest request{title, message, {labels.begin(), labels.end()}, true};
  alerts_.show(std::move(request), [onAnswer = std::move(onAnswer)](int index) {
    onAnswer(index == kAlertDismissed ? -1 : index);
  });
}

}  // namespace platform
