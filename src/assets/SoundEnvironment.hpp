#pragma once

#include <functional>
#include <string>

#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundDevice.hpp"
#include "platform/time/Scheduler.hpp"

namespace coravelle {

// What the game's sounds play through: the sound device, the scheduler that runs their fades,
// and the loader that turns a linkage name ("bg_snd") into a loaded sound (null when there is
// none). The game sets it once at boot.
struct SoundEnvironment {
  platform::SoundDevice* device = nullptr;
  platform::Scheduler* scheduler = nullptr;
  std::function<platform::SoundPtr(const std::string& linkName)> load;
};

// The one volume setting that every sound starts with (0 silent, 1 full). Sounds hold it, not a
// copy, so a fade's end is seen by every sound started afterwards.
struct SoundVolume {
  double volume = 1;
};

}  // namespace coravelle
