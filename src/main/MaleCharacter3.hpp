#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Boy 3, Blake: meet and date. Everything that sets him apart is in the roster.
class MaleCharacter3 final : public DateCharacter {
 public:
  explicit MaleCharacter3(CharacterSelection& selection) : DateCharacter(selection, maleFacts(3)) {}
};

}  // namespace coravelle
