#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Girl 6, Samantha: meet, chat and date. Everything that sets her apart is in the roster.
class FemaleCharacter6 final : public ChatCharacter {
 public:
  explicit FemaleCharacter6(CharacterSelection& selection) : ChatCharacter(selection, femaleFacts(6)) {}
};

}  // namespace coravelle
