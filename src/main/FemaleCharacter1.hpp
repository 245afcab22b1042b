#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Girl 1, Eva: meet and date. Everything that sets her apart is in the roster.
class FemaleCharacter1 final : public DateCharacter {
 public:
  explicit FemaleCharacter1(CharacterSelection& selection) : DateCharacter(selection, femaleFacts(1)) {}
};

}  // namespace coravelle
