#pragma once

#include <string>
#include <vector>

#include "platform/app/ApplicationEvent.hpp"
#include "platform/events/Event.hpp"

namespace platform {

// How the game was launched (INVOKE). A launch through a link (--open-url JSON) arrives once,
// on the first turn of the loop, as reason "openUrl" with the JSON text as the first argument.
class InvokeEvent : public Event {
 public:
  static constexpr const char* OPEN_URL = "openUrl";

  InvokeEvent(std::string reason, std::vector<std::string> arguments)
      : Event(ApplicationEvent::INVOKE), reason(std::move(reason)), arguments(std::move(arguments)) {}

  std::string reason;
  std::vector<std::string> arguments;
};

}  // namespace platform
