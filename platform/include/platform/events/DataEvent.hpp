#pragma once

#include "platform/events/Event.hpp"

namespace platform {

// An event carrying one value, for events whose only extra field is their payload (a text
// typed, an answer received, a token issued...).
template <class T>
class DataEvent : public Event {
 public:
  DataEvent(std::string type, T data, bool bubbles = false)
      : Event(std::move(type), bubbles), data(std::move(data)) {}

  T data;
};

}  // namespace platform
