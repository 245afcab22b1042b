#pragma once

#include <memory>

#include "platform/display/Clip.hpp"

namespace coravelle {

class Character;
class GameCore;

// The choose-a-date screen: the characters of the sex on offer with their status marks. It
// makes the character whose button is tapped, holds it as the current character and passes
// the shell's requests on to it.
class CharacterSelection : public platform::Clip {
 public:
  // The controller through which a character asks for its end screen; cleared by dispose.
  static GameCore* _parent;

  explicit CharacterSelection(GameCore& core);
  ~CharacterSelection() override;

  // Each passes the request on to the current character.
  void replayDescr();
  void replayGame();
  void onTryAgainMeet();
  void onTryAgainChat();
  void onTryAgainDate();

  // Takes the selection down; only the rebuild calls it.
  void dispose();

  // The current character, or null before the first tap.
  const std::shared_ptr<Character>& currentCharacter() const { return _currentCharacter; }

  static void reset();

 private:
  std::shared_ptr<Character> _currentCharacter;
  int _gender = 0;
};

}  // namespace coravelle
