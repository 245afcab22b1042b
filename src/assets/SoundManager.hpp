#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/CustomSound.hpp"
#include "assets/SoundEnvironment.hpp"

namespace coravelle {

// The game's one sound player: starts sounds by linkage name, stops them all, and mutes or
// unmutes them with a fade. Callers stop all sounds before they play one, and every play loops,
// so at most one piece of music plays at a time.
class SoundManager {
 public:
  // The sound is muted. Set only by muteAllMusic (true) and unMuteAllMusic (false).
  static bool muteStatus;
  // The one volume setting every sound starts with.
  static std::shared_ptr<SoundVolume> soundVolume;

  // The one SoundManager, made on first use.
  static SoundManager& callBack();
  // Where sounds play; set by the game at boot.
  static void setEnvironment(SoundEnvironment environment);
  // Back to a fresh launch: no player, no sounds, not muted. For the test harness.
  static void reset();

  // Starts the sound of that linkage name unless one of the same name is listed.
  void playSound(const std::string& linkName, bool loop = true);
  void removeAllSounds();
  void muteAllMusic();
  void unMuteAllMusic();

  // The sounds that play, in the order they were started.
  std::vector<std::shared_ptr<CustomSound>> inGameSound;

 private:
  friend class CustomSound;
  // A sound that played to its end without looping takes every sound of its name off the list.
  void finished(const std::string& linkName);

  static SoundEnvironment environment_;
  static std::unique_ptr<SoundManager> instance_;
};

}  // namespace coravelle
