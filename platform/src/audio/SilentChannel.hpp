#pragma once

#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

// A channel of the silent device: its position is the clock's.
class SilentChannel final : public SoundChannel {
 public:
  SilentChannel(const Clock& clock, SoundPtr sound, double startMs, double volume);

  double positionMs() const override;
  void stop() override;
  bool playing() const override { return state_ == State::playing; }

  // Clock time at which the channel reaches the sound's end.
  double dueMs() const { return startClockMs_ + (sound_->durationMs() - startMs_); }
  // Marks the channel complete and runs its notice.
  void finish();

 private:
  enum class State { playing, stopped, completed };

  const Clock& clock_;
  SoundPtr sound_;
  double startMs_;
  double startClockMs_;
  double stoppedAtMs_ = 0;
  State state_ = State::playing;
};

}  // namespace platform
