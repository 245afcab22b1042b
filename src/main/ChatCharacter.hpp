#pragma once

#include "main/DateCharacter.hpp"

namespace coravelle {

// The six characters with a chat between meet and date (girl 6, boys 6 to 10): the chat button
// of the description screen, the chat start on a chat background of its own, the unlock chain
// meet, chat, date, and the flags that tell the level-won screen whether to offer the date.
class ChatCharacter : public DateCharacter {
 public:
  ChatCharacter(CharacterSelection& selection, const CharacterFacts& facts);

  void onTryAgainChat() override;

 protected:
  void unlockLevels() override;
  void reportDateSource() override;

 private:
  void onChatClick();

  platform::ScopedListener chatTap_;
};

}  // namespace coravelle
