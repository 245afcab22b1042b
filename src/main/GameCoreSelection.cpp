// The choose-a-date screen: its rebuild and the switch of sex.
#include "GameObj.hpp"
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "platform/store/LocalStore.hpp"

namespace coravelle {

void GameCore::FlirtSelection() {
  GameObj::_gender = GameObj::_gender == GameObj::_female ? GameObj::_male : GameObj::_female;
  sharedObjectData->data().set("gender", GameObj::_gender);
  sharedObjectData->flush();
  addCharacterSelection();
}

void GameCore::addCharacterSelection() {
  // The old selection may be the one whose button asked for this: it lives to the end of the call.
  const std::shared_ptr<CharacterSelection> old = _charSel;
  if (old) {
    old->dispose();
    dispose();
  }
  _charSel = std::make_shared<CharacterSelection>(*this);
  addChild(_charSel);  // on top, above its selection symbol
}

}  // namespace coravelle
