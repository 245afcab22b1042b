#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Girl 3, Rachel: meet and date. Everything that sets her apart is in the roster.
class FemaleCharacter3 final : public DateCharacter {
 public:
  explicit FemaleCharacter3(CharacterSelection& selection) : DateCharacter(selection, femaleFacts(3)) {}
};

}  // namespace coravelle
