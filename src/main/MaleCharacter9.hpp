#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Boy 9, Levi: meet, chat and date. Everything that sets him apart is in the roster.
class MaleCharacter9 final : public ChatCharacter {
 public:
  explicit MaleCharacter9(CharacterSelection& selection) : ChatCharacter(selection, maleFacts(9)) {}
};

}  // namespace coravelle
