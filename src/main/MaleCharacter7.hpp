#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Boy 7, Julian: meet, chat and date. Everything that sets him apart is in the roster.
class MaleCharacter7 final : public ChatCharacter {
 public:
  explicit MaleCharacter7(CharacterSelection& selection) : ChatCharacter(selection, maleFacts(7)) {}
};

}  // namespace coravelle
