#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Boy 10, David: meet, chat and date. Everything that sets him apart is in the roster.
class MaleCharacter10 final : public ChatCharacter {
 public:
  explicit MaleCharacter10(CharacterSelection& selection) : ChatCharacter(selection, maleFacts(10)) {}
};

}  // namespace coravelle
