#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A native alert: a title (may be empty), a message and one or two button labels. With two
// buttons the first is the affirmative one ("Yes") and the last the one that changes nothing
// ("No"); a single button ("Ok") is both.
struct AlertRequest {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;

  friend bool operator==(const AlertRequest&, const AlertRequest&) = default;
};

// Receives the index of the chosen button (0 = first). May be empty when the answer does not
// matter, as for an alert whose only button just closes it.
using AlertAnswer = std::function<void(int buttonIndex)>;

// Throws std::invalid_argument unless the request has one or two buttons.
void checkAlertRequest(const AlertRequest& request);

}  // namespace platform
