#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Boy 1, Travis: meet and date. Everything that sets him apart is in the roster.
class MaleCharacter1 final : public DateCharacter {
 public:
  explicit MaleCharacter1(CharacterSelection& selection) : DateCharacter(selection, maleFacts(1)) {}
};

}  // namespace coravelle
