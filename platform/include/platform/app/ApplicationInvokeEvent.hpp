#pragma once

#include <utility>

#include "platform/app/ApplicationEvent.hpp"
#include "platform/events/Event.hpp"
#include "platform/services/InvokeEvent.hpp"

namespace platform {

// The INVOKE notice of the application: how the game was launched. A launch through a link
// (--open-url JSON) arrives once, on the first turn of the loop, as InvokeEvent::openUrl(json).
class ApplicationInvokeEvent : public Event {
 public:
  explicit ApplicationInvokeEvent(InvokeEvent invoke)
      : Event(ApplicationEvent::INVOKE), invoke(std::move(invoke)) {}

  InvokeEvent invoke;
};

}  // namespace platform
