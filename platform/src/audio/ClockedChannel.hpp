#pragma once

#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

// A channel whose position comes from the clock: the start position plus the time since the
// start, held where stop() left it, and the sound's length once it has completed. Both devices'
// channels are of this kind; they differ in what they tell the backend.
class ClockedChannel : public SoundChannel {
 public:
  double positionMs() const override;
  bool playing() const override { return state_ == State::playing; }
  void stop() override;
  // Marks the channel complete and runs its notice (once, and never after stop()).
  void finish();
  // Clock time at which the channel reaches the sound's end.
  double dueMs() const { return startClockMs_ + (durationMs_ - startMs_); }

 protected:
  ClockedChannel(const Clock& clock, double durationMs, double startMs, double volume);
  // What the backend does when a playing channel is stopped.
  virtual void halt() {}

 private:
  enum class State { playing, stopped, completed };

  const Clock& clock_;
  double durationMs_;
  double startMs_;
  double startClockMs_;
  double stoppedAtMs_ = 0;
  State state_ = State::playing;
};

}  // namespace platform
