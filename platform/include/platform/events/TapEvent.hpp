#pragma once

#include "platform/events/Event.hpp"

namespace platform {

// A pointer event (TAP, POINTER_DOWN, POINTER_UP). Bubbles from the object under the pointer
// to the root. Stage coordinates are design units of the stage; local coordinates are in the
// target's own space (use globalToLocal for another level's space).
class TapEvent : public Event {
 public:
  TapEvent(std::string type, double stageX, double stageY, double localX, double localY)
      : Event(std::move(type), true), stageX(stageX), stageY(stageY), localX(localX), localY(localY) {}

  double stageX;
  double stageY;
  double localX;
  double localY;
};

}  // namespace platform
