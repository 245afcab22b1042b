#include "MixerChannel.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
double chunkDurationMs(const MixerSession& session, const Mix_Chunk* chunk) {
  if (!chunk || session.bytesPerFrame() <= 0 || session.frequency() <= 0) return 0;
  return static_cast<double>(chunk->alen / static_cast<Uint32>(session.bytesPerFrame())) * 1000.0 /
         session.frequency();
}
}  // namespace

MixerSound::MixerSound(std::string name, std::shared_ptr<MixerSession> session, Mix_Chunk* chunk)
    : Sound(std::move(name), chunkDurationMs(*session, chunk)), session_(std::move(session)), chunk_(chunk) {}

MixerSound::~MixerSound() {
  Mix_FreeChunk(chunk_);
}

MixerChannel::MixerChannel(const Clock& clock, std::shared_ptr<const MixerSound> sound, double startMs,
                           double volume, Mix_Chunk* part)
    : ClockedChannel(clock, sound->durationMs(), startMs, volume), sound_(std::move(sound)), part_(part) {
  applyVolume();
}

MixerChannel::~MixerChannel() {
  // Halts the part first if it still plays; the samples belong to the sound.
  if (part_) Mix_FreeChunk(part_);
}

bool MixerChannel::start() {
  if (!part_) return true;
  mixChannel_ = Mix_PlayChannel(-1, part_, 0);
  return mixChannel_ >= 0;
}

void MixerChannel::halt() {
  // Only while the mixer channel still holds this play's part: after a natural end it may
  // already play another sound. The halt queues this part as finished; pump() then forgets it.
  if (mixChannel_ >= 0 && Mix_GetChunk(mixChannel_) == part_ && Mix_Playing(mixChannel_)) {
    Mix_HaltChannel(mixChannel_);
  }
}

void MixerChannel::applyVolume() {
  if (part_) Mix_VolumeChunk(part_, static_cast<int>(std::lround(volume() * MIX_MAX_VOLUME)));
}

}  // namespace platform
