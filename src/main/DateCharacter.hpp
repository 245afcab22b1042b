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
  void logSourced(const std::string& name, const char* source);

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
