#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Girl 2, Jessica: meet and date. Everything that sets her apart is in the roster.
class FemaleCharacter2 final : public DateCharacter {
 public:
  explicit FemaleCharacter2(CharacterSelection& selection) : DateCharacter(selection, femaleFacts(2)) {}
};

}  // namespace coravelle
