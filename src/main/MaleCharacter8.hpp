#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Boy 8, Nicholas: meet, chat and date. Everything that sets him apart is in the roster.
class MaleCharacter8 final : public ChatCharacter {
 public:
  explicit MaleCharacter8(CharacterSelection& selection) : ChatCharacter(selection, maleFacts(8)) {}
};

}  // namespace coravelle
