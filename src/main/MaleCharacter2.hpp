#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Boy 2, Remy: meet and date. Everything that sets him apart is in the roster.
class MaleCharacter2 final : public DateCharacter {
 public:
  explicit MaleCharacter2(CharacterSelection& selection) : DateCharacter(selection, maleFacts(2)) {}
};

}  // namespace coravelle
