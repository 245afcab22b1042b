#pragma once

#include <string>

#include "platform/events/Event.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

// The results of the store's game service as they travel through the game. Neither bubbles nor
// can be cancelled; the payload is none unless set.
class AchievementEvent : public platform::Event {
 public:
  static constexpr const char* ACH_INIT_SUCCESS = "ACHInitSuccess";
  static constexpr const char* ACH_INIT_FAIL = "ACHInitFail";
  static constexpr const char* ACH_UNLOCK_SUCCESS = "ACHUnlockSuccess";
  static constexpr const char* ACH_UNLOCK_FAIL = "ACHUnlockFail";
  static constexpr const char* ACH_SIGN_OUT = "achSignOut";

  explicit AchievementEvent(std::string type, platform::Value data = {})
      : platform::Event(std::move(type)), data(std::move(data)) {}

  platform::Value data;
};

}  // namespace coravelle
