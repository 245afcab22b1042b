#include "platform/audio/SoundChannel.hpp"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
double clampVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return std::min(volume, 1.0);
}
}  // namespace

SoundChannel::SoundChannel(double volume) : volume_(clampVolume(volume)) {}

void SoundChannel::setVolume(double volume) {
  volume_ = clampVolume(volume);
  applyVolume();
}

void SoundChannel::notifyComplete() {
  // Moved out first: the notice may drop the last reference to this channel or set a new one.
  auto onComplete = std::move(onComplete_);
  onComplete_ = nullptr;
  if (onComplete) onComplete();
}

}  // namespace platform
