#pragma once

#include <functional>
#include <utility>

namespace platform {

// One playback of a sound, from the position it was started at.
//
// - positionMs() advances while the channel plays; after stop() it stays where it stopped, and
//   after the channel has played to its end it is the sound's length.
// - stop() is idempotent. A stopped channel never completes.
// - The completion notice runs once, on the event thread, from the device's pump().
// - The volume (0..1, clamped) may be set at any time, also after the end, where it has no
//   audible effect.
class SoundChannel {
 public:
  virtual ~SoundChannel() = default;
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  virtual double positionMs() const = 0;
  virtual void stop() = 0;
  // True from the start until stop() or the completion notice.
  virtual bool playing() const = 0;

  double volume() const { return volume_; }
  void setVolume(double volume);

  // Called once when the channel plays to its end (not after stop()).
  void setOnComplete(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }

 protected:
  explicit SoundChannel(double volume);
  // Tells the backend about a new volume; called after volume_ changed.
  virtual void applyVolume() {}
  // Runs the completion notice; the device calls this from pump().
  void notifyComplete();

 private:
  double volume_ = 1;
  std::function<void()> onComplete_;
};

}  // namespace platform
