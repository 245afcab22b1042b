/*
 * Derives a sound's position from the clock, with no audio involved. A channel leaves the playing
 * state once, by stop or finish; later calls of either do nothing.
 */
#include "SilentChannel.hpp"

#include <algorithm>
#include <utility>

namespace platform {

SilentChannel::SilentChannel(const Clock& clock, SoundPtr sound, double startMs, double volume)
    : SoundChannel(volume),
      clock_(clock),
      sound_(std::move(sound)),
      startMs_(std::clamp(startMs, 0.0, sound_->durationMs())),
      startClockMs_(clock.nowMs()) {}

double SilentChannel::positionMs() const {
  switch (state_) {
    case State::stopped:
      return stoppedAtMs_;
    case State::completed:
      return sound_->durationMs();
    case State::playing:
      break;
  }
  return std::min(startMs_ + (clock_.nowMs() - startClockMs_), sound_->durationMs());
}

void SilentChannel::stop() {
  if (state_ != State::playing) return;
  // Taken before the state changes, because positionMs answers from stoppedAtMs_ once stopped.
  stoppedAtMs_ = positionMs();
  state_ = State::stopped;
}

void SilentChannel::finish() {
  if (state_ != State::playing) return;
  // Set before the notice, so a callback that calls stop or finish here returns at once.
  state_ = State::completed;
  notifyComplete();
}

}  // namespace platform
