#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Girl 5, Annie: meet and date. Everything that sets her apart is in the roster.
class FemaleCharacter5 final : public DateCharacter {
 public:
  explicit FemaleCharacter5(CharacterSelection& selection) : DateCharacter(selection, femaleFacts(5)) {}
};

}  // namespace coravelle
