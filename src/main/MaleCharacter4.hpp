#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Boy 4, Liam: meet and date. Everything that sets him apart is in the roster.
class MaleCharacter4 final : public DateCharacter {
 public:
  explicit MaleCharacter4(CharacterSelection& selection) : DateCharacter(selection, maleFacts(4)) {}
};

}  // namespace coravelle
