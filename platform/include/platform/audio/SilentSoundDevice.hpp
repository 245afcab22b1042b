#pragma once

#include <memory>
#include <vector>

#include "platform/audio/SoundDevice.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

class SilentChannel;

// A sound device that makes no sound, for headless runs and tests. Channels advance with the
// clock from their start position and complete when the clock reaches the sound's end;
// pump() delivers the completions that are due, in order of their end times.
class SilentSoundDevice final : public SoundDevice {
 public:
  explicit SilentSoundDevice(const Clock& clock, int channelLimit = 16);
  ~SilentSoundDevice() override;

  // Reads the length from the file's header (WAV, Ogg Vorbis, Ogg Opus); decodes nothing.
  SoundLoad load(const std::string& path) override;
  std::shared_ptr<SoundChannel> play(const SoundPtr& sound, double startMs, double volume) override;
  void pump() override;
  std::optional<double> nextDueMs() const override;

  // A sound of the given length without a file.
  static SoundPtr makeSound(std::string name, double durationMs);

  // How many channels may play at once; play() returns nullptr beyond it. 0 refuses all.
  void setChannelLimit(int limit) { channelLimit_ = limit; }
  int playingCount() const;

 private:
  const Clock& clock_;
  int channelLimit_;
  std::vector<std::shared_ptr<SilentChannel>> channels_;
};

}  // namespace platform
