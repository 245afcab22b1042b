/*
 * Keeps alerts in memory so that code can answer them in place of a user. Offered alerts join a
 * history and a queue, which answer and dismiss work through oldest first. While alerts are not
 * offered, the request is only noted and its callback is dropped.
 */
#include "platform/device/RecordingAlertService.hpp"

#include <stdexcept>
#include <string>

namespace platform {

void RecordingAlertService::show(AlertRequest request, AlertAnswer onAnswer) {
  checkAlertRequest(request);
  if (!offered_) {
    ignored_.push_back(std::move(request));
    return;
  }
  // The history takes a copy first, as the next line moves the request away.
  requests_.push_back(request);
  open_.push_back({std::move(request), std::move(onAnswer)});
}

const AlertRequest& RecordingAlertService::front() const {
  if (open_.empty()) throw std::logic_error("no alert is open");
  return open_.front().request;
}

void RecordingAlertService::answer(int buttonIndex) {
  if (open_.empty()) throw std::logic_error("no alert is open to answer");
  const std::size_t buttons = open_.front().request.buttons.size();
  if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= buttons) {
    throw std::out_of_range("the open alert has " + std::to_string(buttons) + " button(s), not a button " +
                            std::to_string(buttonIndex));
  }
  close(buttonIndex);
}

void RecordingAlertService::dismiss() {
  if (open_.empty()) throw std::logic_error("no alert is open to dismiss");
  const AlertRequest& request = open_.front().request;
  // Unless dismissals are reported, one counts as the last button: index 2 of three.
  close(request.reportsDismissal ? kAlertDismissed : static_cast<int>(request.buttons.size()) - 1);
}

void RecordingAlertService::close(int answer) {
  // Taken out and popped before the call, so the callback may show or answer another alert.
  AlertAnswer onAnswer = std::move(open_.front().onAnswer);
  open_.pop_front();
  if (onAnswer) onAnswer(answer);
}

}  // namespace platform
