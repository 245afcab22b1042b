#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/Sound.hpp"
#include "platform/audio/SoundChannel.hpp"

namespace platform {

// Plays sounds. Everything here is called on the event thread; completion notices are
// delivered by pump(), which the event loop calls.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // Loads a sound file (WAV or Ogg). On failure the error names the file.
  virtual SoundLoad load(const std::string& path) = 0;

  // Starts `sound` at `startMs` (clamped to the sound) with `volume` (clamped to 0..1).
  // Returns nullptr when no channel can be had; the caller must cope with that.
  virtual std::shared_ptr<SoundChannel> play(const SoundPtr& sound, double startMs, double volume) = 0;

  // Delivers the completion notices that are due.
  virtual void pump() = 0;

  // Clock time (ms) at which pump() next has a notice to deliver, when the device can tell
  // in advance (the silent device can; a real device wakes the loop instead, see below).
  virtual std::optional<double> nextDueMs() const { return std::nullopt; }

  // A function the device may call from another thread (the audio thread) when a notice is
  // waiting, so the loop wakes and calls pump(). It must be thread-safe and quick, for example
  // pushing an SDL user event.
  virtual void setWakeHandler(std::function<void()> wake) { (void)wake; }
};

}  // namespace platform
