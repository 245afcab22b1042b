#pragma once

#include <memory>
#include <string>

#include "assets/SoundEnvironment.hpp"
#include "platform/audio/SoundChannel.hpp"

namespace coravelle {

// One sound of the game, made by its linkage name. It resumes from the position where it last
// stopped, restarts from the beginning on completion when it loops, and fades its volume to
// silent and back over 2 seconds.
class CustomSound : public std::enable_shared_from_this<CustomSound> {
 public:
  static constexpr double FADE_MS = 2000;

  CustomSound(std::string linkName, platform::SoundPtr sound, std::shared_ptr<SoundVolume> soundVolume,
              const SoundEnvironment& environment);
  ~CustomSound();
  CustomSound(const CustomSound&) = delete;
  CustomSound& operator=(const CustomSound&) = delete;

  const std::string& linkName() const { return linkName_; }

  void playSound();
  void stopSound();
  void loopStatus(bool loop) { loop_ = loop; }
  void muteMusic() { fade(0); }
  void unMuteMusic() { fade(1); }

  double lastPos() const { return lastPos_; }
  bool loop() const { return loop_; }
  // The current playback, or null when the device gave no channel at the last start.
  const std::shared_ptr<platform::SoundChannel>& channel() const { return channel_; }

 private:
  void start(double fromMs);
  void onComplete();
  void fade(double target);

  std::string linkName_;
  platform::SoundPtr sound_;
  std::shared_ptr<SoundVolume> soundVolume_;
  const SoundEnvironment& environment_;
  std::shared_ptr<platform::SoundChannel> channel_;
  bool fresh_ = true;  // no playback yet: the channel counts as a fresh one at position 0
  double lastPos_ = 0;
  bool loop_ = false;
};

}  // namespace coravelle
