#pragma once

#include <memory>

#include "platform/audio/SoundDevice.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

// The real sound device, over SDL_mixer. The audio device opens on the first load() or play();
// when it can't open (no sound card), the device says so in one line on stderr and from then on
// behaves as the SilentSoundDevice.
//
// - Each play gets its own chunk that starts at the asked position inside the loaded samples
//   (no copy) with its own volume, on a free mixer channel; no free channel gives nullptr.
// - The position is the clock's: start position + clock time since the start, stopped where
//   stop() was called. The mixer plays at its output rate in step with real time, so with the
//   real clock this matches what is heard up to the output buffer's latency (about 25 ms).
// - The mixer's "channel finished" callback runs on the audio thread. It only queues the
//   finished chunk under a mutex and calls the wake handler; pump() on the event thread takes
//   the queue and runs the completion notices.
//
// One MixerSoundDevice at a time per process (SDL_mixer's callback is process-wide).
class MixerSoundDevice final : public SoundDevice {
 public:
  explicit MixerSoundDevice(const Clock& clock);
  ~MixerSoundDevice() override;

  SoundLoad load(const std::string& path) override;
  std::shared_ptr<SoundChannel> play(const SoundPtr& sound, double startMs, double volume) override;
  void pump() override;
  std::optional<double> nextDueMs() const override;
  void setWakeHandler(std::function<void()> wake) override;

  // True once the audio device opened; false before the first use and after a fallback.
  bool opened() const;
  // True once opening failed and the device plays silently.
  bool silent() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
