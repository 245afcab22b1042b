#pragma once

#include <functional>
#include <memory>
#include <string>

#include "main/Character.hpp"
#include "main/CharacterRoster.hpp"
#include "platform/events/ScopedListener.hpp"

namespace coravelle {

class CharacterSelection;

// The date characters' own part: the description screen with its back, meet and date buttons,
// the instruction screen before the meet, the start of each level on the level background,
// the saved state and the choice of end screen at each level end. One implementation for the
// ten meet-and-date characters, driven by their roster facts; ChatCharacter adds the chat.
class DateCharacter : public Character {
 public:
  DateCharacter(CharacterSelection& selection, const CharacterFacts& facts);
  ~DateCharacter() override;

  const CharacterFacts& facts() const { return facts_; }

  void updateStatus() override;
  void onTryAgainMeet() override;
  void onTryAgainDate() override;
  void replayDescr() override;
  void replayGame() override;

 protected:
  // Saves the levels that the one just won unlocked; the chat characters unlock in their own
  // order.
  virtual void unlockLevels();
  // Reports the date start's source flag and clears it: the meet-won flag here, the chat-won
  // flag for a chat character.
  virtual void reportDateSource();

  void onDateClick();
  // Stores the unlocked levels and flushes the main store.
  void saveStats();
  // Enables a level button of the description screen, once.
  void enableButton(const char* name, platform::ScopedListener& tap, std::function<void()> start);
  // Lays a level background into the selection at a scene, its scene clip at the same frame.
  void layBackground(const std::shared_ptr<platform::Clip>& bg, int frame);
  void showPauseButton(int frame);
  // Sends the level start's event (`level` then the character's name) with where it came from:
  // the description screen while introScr is set, else the end screen of the level won before
  // while `wonFlag` is set; clears the flag it reported.
  void reportStartSource(const char* level, bool& wonFlag, const char* wonSource);

  const CharacterFacts& facts_;
  platform::ScopedListener dateTap_;

 private:
  void backBtnClick();
  void onMeetClick();
  void onInstrClick();

  platform::ScopedListener backTap_;
  platform::ScopedListener meetTap_;
  platform::ScopedListener instrTap_;  // on the shared instruction screen
};

}  // namespace coravelle
