#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A native alert: a title (may be empty), a message and one to three button labels. The first
// button is the affirmative one ("Yes", "Rate") and the last the one that changes nothing
// ("No", "Ok"); a single button is both. Return picks the first, Escape the last.
//
// A box closed without a button (its window's close box), or one that could not be shown,
// answers the last button, unless the request asks for dismissals: then it answers
// kAlertDismissed.
struct AlertRequest {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  bool reportsDismissal = false;

  friend bool operator==(const AlertRequest&, const AlertRequest&) = default;
};

// The answer of a box closed without a choice, for requests that report dismissals.
inline constexpr int kAlertDismissed = -1;

// Receives the index of the chosen button (0 = first), or kAlertDismissed. May be empty when the answer does
// not matter, as for an alert whose only button just closes it.
using AlertAnswer = std::function<void(int buttonIndex)>;

// Throws std::invalid_argument unless the request has one to three buttons.
void checkAlertRequest(const AlertRequest& request);

}  // namespace platform
