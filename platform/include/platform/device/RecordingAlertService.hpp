#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/device/AlertService.hpp"

namespace platform {

// Stand-in for tests and headless runs. Every alert shown is recorded and stays open until the
// test answers it; answer() then calls the alert's callback, playing the part of the event
// thread. Open alerts are answered oldest first.
//
// Switched off (setOffered(false)) it behaves as a device without alerts: show() opens
// nothing. Such calls are still counted in ignored(), so a test can catch a caller that forgot
// to check offered().
class RecordingAlertService final : public AlertService {
 public:
  bool offered() const override { return offered_; }
  void show(AlertRequest request, AlertAnswer onAnswer) override;

  void setOffered(bool offered) { offered_ = offered; }

  // Every alert shown, in order, answered or not.
  const std::vector<AlertRequest>& requests() const { return requests_; }
  // Requests made while alerts were not offered.
  const std::vector<AlertRequest>& ignored() const { return ignored_; }

  // The number of alerts shown and not yet answered.
  std::size_t pending() const { return open_.size(); }
  // The oldest open alert. Throws std::logic_error when none is open.
  const AlertRequest& front() const;

  // Answers the oldest open alert with the button at buttonIndex and closes it before its
  // callback runs (so the callback may show another alert). Throws std::logic_error when no
  // alert is open and std::out_of_range when the alert has no such button.
  void answer(int buttonIndex);
  // Closes the oldest open alert without a button, as the box's close box does: its callback
  // gets kAlertDismissed when the request reports dismissals, else the last button. Throws
  // std::logic_error when no alert is open.
  void dismiss();

 private:
  void close(int answer);

  struct OpenAlert {
    AlertRequest request;
    AlertAnswer onAnswer;
  };

  bool offered_ = true;
  std::vector<AlertRequest> requests_;
  std::vector<AlertRequest> ignored_;
  std::deque<OpenAlert> open_;
};

}  // namespace platform
