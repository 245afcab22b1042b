#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// The application was launched or brought up with arguments. A launch through a link
// (`--open-url JSON`) is the reason "openUrl" with the JSON text as the first argument.
struct InvokeEvent {
  static constexpr const char* kOpenUrl = "openUrl";

  std::string reason;
  std::vector<std::string> arguments;

  static InvokeEvent openUrl(std::string json) { return {kOpenUrl, {std::move(json)}}; }
  friend bool operator==(const InvokeEvent&, const InvokeEvent&) = default;
};

}  // namespace platform
