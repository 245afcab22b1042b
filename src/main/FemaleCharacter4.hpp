#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Girl 4, Alice: meet and date. Everything that sets her apart is in the roster.
class FemaleCharacter4 final : public DateCharacter {
 public:
  explicit FemaleCharacter4(CharacterSelection& selection) : DateCharacter(selection, femaleFacts(4)) {}
};

}  // namespace coravelle
