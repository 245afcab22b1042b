#include "main/ChatCharacter.hpp"

#include "main/GameCore.hpp"
#include "main/Platform.hpp"

namespace coravelle {

ChatCharacter::ChatCharacter(CharacterSelection& selection, const CharacterFacts& facts)
    : DateCharacter(selection, facts) {
  // The meet-and-date construction hid the chat button and enabled the date after its own
  // entry; here both follow their own entries, and both show, locked until then.
  auto chat = _charImg->childAs<platform::Clip>("_chatBtn");
  chat->setVisible(true);
  chat->gotoAndStop(2);
  GameCore::viewChatBtn = false;
  GameCore::viewDateBtn = false;
  if (_charStats[1]) enableButton("_chatBtn", chatTap_, [this] { onChatClick(); });
}

void ChatCharacter::onChatClick() {
  reportStartSource("Chat ", GameCore::meetScr, "Meet Win Screen");
  GameCore::AndroidStates = "GAME_SCR";
  _charGender = facts_.sex;
  _charNumber = facts_.number;
  _traceLevel = 2;
  _charIconNo = facts_.charIconNo;
  // A new chat background at every chat start; the in-game background stays where it is.
  layBackground(Platform::current().create("ChatBackground"), facts_.chatBgFrame);
  _target = 5;
  setupLevel(this);
  showPauseButton(19);  // the pause menu's chat frame
}

void ChatCharacter::onTryAgainChat() {
  onChatClick();
}

void ChatCharacter::reportDateSource() {
  reportStartSource("Date ", GameCore::chatScr, facts_.chatWinSource);
}

void ChatCharacter::unlockLevels() {
  // A won meet unlocks the chat only; only a won chat unlocks the date.
  if (_canChat) {
    _charStats[1] = true;
    saveStats();
    GameCore::viewChatBtn = true;
    enableButton("_chatBtn", chatTap_, [this] { onChatClick(); });
  }
  if (_canDate) {
    _charStats[2] = true;
    saveStats();
    GameCore::viewDateBtn = true;
    enableButton("_dateBtn", dateTap_, [this] { onDateClick(); });
  }
}

}  // namespace coravelle
