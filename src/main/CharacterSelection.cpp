#include "main/CharacterSelection.hpp"

#include "main/Character.hpp"
#include "main/GameCore.hpp"

namespace coravelle {

GameCore* CharacterSelection::_parent = nullptr;

CharacterSelection::CharacterSelection(GameCore& core) {
  _parent = &core;
}

CharacterSelection::~CharacterSelection() = default;

void CharacterSelection::replayDescr() {
  if (_currentCharacter) _currentCharacter->replayDescr();
}
void CharacterSelection::replayGame() {
  if (_currentCharacter) _currentCharacter->replayGame();
}
void CharacterSelection::onTryAgainMeet() {
  if (_currentCharacter) _currentCharacter->onTryAgainMeet();
}
void CharacterSelection::onTryAgainChat() {
  if (_currentCharacter) _currentCharacter->onTryAgainChat();
}
void CharacterSelection::onTryAgainDate() {
  if (_currentCharacter) _currentCharacter->onTryAgainDate();
}

void CharacterSelection::dispose() {
  _currentCharacter.reset();
  _parent = nullptr;
}

void CharacterSelection::reset() {
  _parent = nullptr;
}

}  // namespace coravelle
