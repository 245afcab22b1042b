#include "platform/audio/MixerSoundDevice.hpp"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "MixerChannel.hpp"
#include "MixerSession.hpp"
#include "platform/audio/SilentSoundDevice.hpp"
#include "platform/audio/SoundFileInfo.hpp"

namespace platform {

struct MixerSoundDevice::Impl {
  explicit Impl(const Clock& c) : clock(c) {}

  // Opens the audio device on first use; false when the device plays silently. The device runs
  // at the rate of the first sound loaded, so the game's own sounds play without being
  // resampled (which would double a 22.05 kHz loop in memory).
  bool ensureOpen(const std::string* firstSound = nullptr) {
    if (session) return true;
    if (fallback) return false;
    std::string error;
    const auto rate = firstSound ? soundFileSampleRate(*firstSound) : std::nullopt;
    session = MixerSession::open(rate && *rate >= kLowestRate ? *rate : kDefaultRate, error);
    if (session) {
      session->setWakeHandler(wake);
      return true;
    }
    std::fprintf(stderr, "coravelle: no sound output (%s); the game plays silently\n", error.c_str());
    fallback = std::make_unique<SilentSoundDevice>(clock);
    return false;
  }

  static constexpr int kDefaultRate = 44100;
  static constexpr int kLowestRate = 11025;
  const Clock& clock;
  std::shared_ptr<MixerSession> session;
  std::unique_ptr<SilentSoundDevice> fallback;
  std::function<void()> wake;
  // Plays in the mixer, by their own chunk; each stays here until its finished notice arrives.
  std::map<Mix_Chunk*, std::shared_ptr<MixerChannel>> active;
  // Plays started at or past the end: they complete at the next pump.
  std::vector<std::shared_ptr<MixerChannel>> atEnd;
};

MixerSoundDevice::MixerSoundDevice(const Clock& clock) : impl_(std::make_unique<Impl>(clock)) {}

MixerSoundDevice::~MixerSoundDevice() {
  if (impl_->session) impl_->session->setWakeHandler(nullptr);
  for (auto& [part, channel] : impl_->active) channel->stop();
  impl_->active.clear();
}

SoundLoad MixerSoundDevice::load(const std::string& path) {
  if (!impl_->ensureOpen(&path)) return impl_->fallback->load(path);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return {nullptr, "cannot open sound file " + path + ": " + SDL_GetError()};
  // The file is closed here rather than by the mixer, which leaks it on an unknown format.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (!chunk) return {nullptr, "cannot load sound " + path + ": " + Mix_GetError()};
  return {std::make_shared<MixerSound>(path, impl_->session, chunk), {}};
}

std::shared_ptr<SoundChannel> MixerSoundDevice::play(const SoundPtr& sound, double startMs, double volume) {
  if (!impl_->ensureOpen()) return impl_->fallback->play(sound, startMs, volume);
  auto mixerSound = std::dynamic_pointer_cast<const MixerSound>(sound);
  if (!mixerSound || mixerSound->session() != impl_->session) return nullptr;

  const MixerSession& session = *impl_->session;
  Mix_Chunk* samples = mixerSound->chunk();
  const double frames = std::floor(std::max(0.0, startMs) * session.frequency() / 1000.0);
  const double offset = frames * session.bytesPerFrame();
  Mix_Chunk* part = nullptr;
  if (offset < static_cast<double>(samples->alen)) {
    const auto skip = static_cast<Uint32>(offset);
    part = Mix_QuickLoad_RAW(samples->abuf + skip, samples->alen - skip);
    if (!part) return nullptr;
  }
  auto channel = std::make_shared<MixerChannel>(impl_->clock, mixerSound, startMs, volume, part);
  if (!channel->start()) return nullptr;  // every mixer channel is busy
  if (part) {
    impl_->active[part] = channel;
  } else {
    impl_->atEnd.push_back(channel);
  }
  return channel;
}

void MixerSoundDevice::pump() {
  if (impl_->fallback) return impl_->fallback->pump();
  if (!impl_->session) return;
  std::vector<std::shared_ptr<MixerChannel>> ended = std::exchange(impl_->atEnd, {});
  for (Mix_Chunk* part : impl_->session->takeFinished()) {
    auto found = impl_->active.find(part);
    if (found == impl_->active.end()) continue;
    ended.push_back(std::move(found->second));
    impl_->active.erase(found);
  }
  for (const auto& channel : ended) channel->finish();  // a stopped one stays silent
}

std::optional<double> MixerSoundDevice::nextDueMs() const {
  if (impl_->fallback) return impl_->fallback->nextDueMs();
  if (!impl_->atEnd.empty()) return impl_->clock.nowMs();
  return std::nullopt;  // the audio thread wakes the loop through the wake handler
}

void MixerSoundDevice::setWakeHandler(std::function<void()> wake) {
  impl_->wake = wake;
  if (impl_->session) impl_->session->setWakeHandler(std::move(wake));
}

bool MixerSoundDevice::opened() const {
  return impl_->session != nullptr;
}
bool MixerSoundDevice::silent() const {
  return impl_->fallback != nullptr;
}

}  // namespace platform
