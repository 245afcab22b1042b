#pragma once

#include "main/ChatCharacter.hpp"

namespace coravelle {

// Boy 6, Joshua: meet, chat and date. Everything that sets him apart is in the roster.
class MaleCharacter6 final : public ChatCharacter {
 public:
  explicit MaleCharacter6(CharacterSelection& selection) : ChatCharacter(selection, maleFacts(6)) {}
};

}  // namespace coravelle
