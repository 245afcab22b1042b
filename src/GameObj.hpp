#pragma once

#include <string>

#include "platform/value/Value.hpp"

namespace coravelle {

// Game-wide values. Never instantiated.
class GameObj {
 public:
  GameObj() = delete;

  static constexpr int _male = 1;    // boys on offer
  static constexpr int _female = 2;  // girls on offer

  // The sex of the characters on offer: 0 until the player chooses, then _male or _female.
  static int _gender;
  // The name of the main store.
  static const std::string _gameName;
  // The analytics service's key (a setting), handed to the service at each activation.
  static std::string _analyticsId;
  // Date won per character (boys 1 to 10 at 0 to 9, girls 1 to 6 at 10 to 15). The same array
  // as the main store's wonLevel.
  static platform::Value _wonLevel;
  // Ten booleans that nothing changes; the same array as the main store's levelCompleted.
  static platform::Value _levelCompleted;

  // Back to the values of a fresh launch (the test harness calls it before each boot).
  static void reset();
};

}  // namespace coravelle
