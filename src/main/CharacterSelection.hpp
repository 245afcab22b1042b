#pragma once

#include <memory>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/events/ScopedListener.hpp"

namespace coravelle {

class Character;
class GameCore;

// The choose-a-date screen: the characters of the sex on offer with their status marks. It
// makes the character whose button is tapped, holds it as the current character and passes
// the shell's requests on to it.
//
// The selection is the container into which the character lays its screens; the selection
// symbol (FemaleSelect or MaleSelect, kept by GameCore for reuse) lies beneath it in GameCore.
// The rebuild lays the container on top once it is made.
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

  // The switch-sex button.
  void onFlirtBtnClick();

  // The selection symbol on show.
  const std::shared_ptr<platform::Clip>& symbol() const { return _cSel; }
  // The sex code of the build: 1 boys, 2 girls.
  int gender() const { return _gender; }

  static void reset();

 private:
  void setupFemaleButtons();
  void setupMaleButtons();
  // Wires one character button: its image frame, no mark yet, and its tap.
  void setupButton(const char* path, int frame, void (CharacterSelection::*onClick)());
  template <class C>
  void open();
  void onFemale1Click();
  void onFemale2Click();
  void onFemale3Click();
  void onFemale4Click();
  void onFemale5Click();
  void onFemale6Click();
  void onMale1Click();
  void onMale2Click();
  void onMale3Click();
  void onMale4Click();
  void onMale5Click();
  void onMale6Click();
  void onMale7Click();
  void onMale8Click();
  void onMale9Click();
  void onMale10Click();
  void setCharacterStats();
  void onBackClick();
  static void removeAllChildren(platform::Container& container);

  std::shared_ptr<platform::Clip> _cSel;
  std::shared_ptr<Character> _currentCharacter;
  int _gender = 0;
  std::vector<platform::ScopedListener> buttonTaps_;  // on the symbol, which outlives this
  platform::ScopedListener flirtTap_;
  platform::ScopedListener gameBack_;
};

}  // namespace coravelle
