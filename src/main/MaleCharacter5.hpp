#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// Boy 5, Harvey: meet and date. Everything that sets him apart is in the roster.
class MaleCharacter5 final : public DateCharacter {
 public:
  explicit MaleCharacter5(CharacterSelection& selection) : DateCharacter(selection, maleFacts(5)) {}
};

}  // namespace coravelle
