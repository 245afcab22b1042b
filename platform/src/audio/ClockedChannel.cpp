/*
 * Derives a channel's position from clock time and guards its one-way step from playing to stopped
 * or completed.
 */
#include "ClockedChannel.hpp"

#include <algorithm>

namespace platform {

ClockedChannel::ClockedChannel(const Clock& clock, double durationMs, double startMs, double volume)
    : SoundChannel(volume),
      clock_(clock),
      durationMs_(durationMs),
      startMs_(std::clamp(startMs, 0.0, durationMs)),
      startClockMs_(clock.nowMs()) {}

double ClockedChannel::positionMs() const {
  switch (state_) {
    case State::stopped:
      return stoppedAtMs_;
    case State::completed:
      return durationMs_;
    case State::playing:
      break;
  }
  // Started at 500 and read 300 ms later, this gives 800, capped at the duration.
  return std::min(startMs_ + (clock_.nowMs() - startClockMs_), durationMs_);
}

void ClockedChannel::stop() {
  if (state_ != State::playing) return;
  // Must precede the state change, after which positionMs() would return the unset stoppedAtMs_.
  stoppedAtMs_ = positionMs();
  state_ = State::stopped;
  halt();
}

void ClockedChannel::finish() {
  if (state_ != State::playing) return;
  state_ = State::completed;
  notifyComplete();
}

}  // namespace platform
