#pragma once

#include <SDL_mixer.h>

#include <memory>

#include "ClockedChannel.hpp"
#include "MixerSession.hpp"
#include "platform/audio/Sound.hpp"

namespace platform {

// A sound loaded into the mixer's output format.
class MixerSound final : public Sound {
 public:
  MixerSound(std::string name, std::shared_ptr<MixerSession> session, Mix_Chunk* chunk);
  ~MixerSound() override;
  Mix_Chunk* chunk() const { return chunk_; }
  const std::shared_ptr<MixerSession>& session() const { return session_; }

 private:
  std::shared_ptr<MixerSession> session_;
  Mix_Chunk* chunk_;
};

// One play of a MixerSound: a chunk of its own that points into the sound's samples from the
// start position on, so the finished notice identifies this play and the volume is its own.
class MixerChannel final : public ClockedChannel {
 public:
  // `part` is null when nothing is left to play from `startMs`: the channel then completes at
  // the next pump.
  MixerChannel(const Clock& clock, std::shared_ptr<const MixerSound> sound, double startMs, double volume,
               Mix_Chunk* part);
  ~MixerChannel() override;

  Mix_Chunk* part() const { return part_; }
  // Puts the part on a free mixer channel; false when none is free.
  bool start();

 private:
  void applyVolume() override;
  void halt() override;

  std::shared_ptr<const MixerSound> sound_;
  Mix_Chunk* part_;
  int mixChannel_ = -1;
};

}  // namespace platform
