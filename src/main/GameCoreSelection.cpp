// The choose-a-date screen: its rebuild and the switch of sex.
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"

namespace coravelle {

void GameCore::FlirtSelection() {}

void GameCore::addCharacterSelection() {}

}  // namespace coravelle
