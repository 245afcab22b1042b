#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/device/AlertService.hpp"

namespace platform {

// Native alerts as SDL message boxes. show() blocks while the box is up (the native modal
// behaviour: the game stands still until the player answers), then queues the answer. The
// answer reaches its callback either through the deferred-call hook, when the owner gives one,
// or from pump(), which the event loop calls once per turn.
//
// Keys: Return picks the first button, Escape the last ("No", "Ok"). Closing the box without a
// button, and a box that cannot be shown at all (logged), both count as the last button (or as
// kAlertDismissed when the request reports dismissals), so every alert shown gets exactly one
// answer and the answer on failure is the one that changes nothing.
class SdlAlertService final : public AlertService {
 public:
  // Shows the box and returns the chosen index, or nothing when it could not be shown. The
  // default presents an SDL message box; tests give their own so no box opens.
  using Presenter = std::function<std::optional<int>(const AlertRequest&)>;
  // Runs a call later on the event thread.
  using DeferCall = std::function<void(std::function<void()>)>;

  struct Options {
    std::uint32_t parentWindowId = 0;  // SDL window id of the game's window; 0: no parent
    DeferCall defer = {};              // empty: answers wait for pump()
    Presenter presenter = {};          // empty: the SDL message box
  };

  SdlAlertService();
  explicit SdlAlertService(Options options);

  // A desktop with a display offers message boxes. Headless runs use another service.
  bool offered() const override { return true; }
  void show(AlertRequest request, AlertAnswer onAnswer) override;

  // Delivers the answers queued so far. Answers queued by those callbacks wait for the next
  // pump, so a callback that shows another alert cannot make pump() run on.
  void pump();
  std::size_t queued() const { return queue_.size(); }

 private:
  struct Answer {
    AlertAnswer onAnswer;
    int buttonIndex;
  };

  std::optional<int> present(const AlertRequest& request) const;

  Options options_;
  std::vector<Answer> queue_;
};

}  // namespace platform
