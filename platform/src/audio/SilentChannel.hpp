#pragma once

#include "ClockedChannel.hpp"

namespace platform {

// A channel of the silent device: its position is the clock's, and nothing is heard.
class SilentChannel final : public ClockedChannel {
 public:
  SilentChannel(const Clock& clock, const SoundPtr& sound, double startMs, double volume)
      : ClockedChannel(clock, sound->durationMs(), startMs, volume) {}
};

}  // namespace platform
