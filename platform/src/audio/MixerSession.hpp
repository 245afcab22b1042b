#pragma once

#include <SDL_mixer.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The open SDL_mixer audio device. Sounds and channels hold it, so it closes after the last of
// them is gone. It owns the queue that the mixer's "channel finished" callback fills on the
// audio thread; the event thread takes it in MixerSoundDevice::pump().
class MixerSession {
 public:
  static constexpr int kChannels = 16;

  // Opens the audio device at `frequency` samples a second, or returns nullptr with the reason
  // in `error`.
  static std::shared_ptr<MixerSession> open(int frequency, std::string& error);
  ~MixerSession();
  MixerSession(const MixerSession&) = delete;
  MixerSession& operator=(const MixerSession&) = delete;

  int frequency() const { return frequency_; }
  int bytesPerFrame() const { return bytesPerFrame_; }

  std::vector<Mix_Chunk*> takeFinished();
  void setWakeHandler(std::function<void()> wake);

 private:
  MixerSession() = default;
  static void channelFinished(int channel);  // audio thread, or inside Mix_HaltChannel

  int frequency_ = 0;
  int bytesPerFrame_ = 0;
  std::mutex mutex_;
  std::vector<Mix_Chunk*> finished_;
  std::function<void()> wake_;
};

}  // namespace platform
