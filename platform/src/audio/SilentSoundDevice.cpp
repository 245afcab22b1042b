/*
 * Runs sound channels against the clock with no audio output: play adds a channel to a shared
 * list, and pump completes the ones whose time has come. No channel completes between pumps, so
 * nextDueMs tells when the next pump will have work. A stopped channel stays in the list until a
 * pump removes it, but does not count towards the limit.
 */
#include "platform/audio/SilentSoundDevice.hpp"

#include <algorithm>

#include "SilentChannel.hpp"
#include "platform/audio/SoundFileInfo.hpp"

namespace platform {

SilentSoundDevice::SilentSoundDevice(const Clock& clock, int channelLimit)
    : clock_(clock), channelLimit_(channelLimit) {}

SilentSoundDevice::~SilentSoundDevice() = default;

SoundLoad SilentSoundDevice::load(const std::string& path) {
  std::string error;
  const auto duration = soundFileDurationMs(path, error);
  if (!duration) return {nullptr, error};
  return {makeSound(path, *duration), {}};
}

SoundPtr SilentSoundDevice::makeSound(std::string name, double durationMs) {
  // A negative or NaN length becomes 0, as max keeps its first argument unless the second is
  // greater.
  return std::make_shared<Sound>(std::move(name), std::max(0.0, durationMs));
}

std::shared_ptr<SoundChannel> SilentSoundDevice::play(const SoundPtr& sound, double startMs, double volume) {
  if (!sound || playingCount() >= channelLimit_) return nullptr;
  auto channel = std::make_shared<SilentChannel>(clock_, sound, startMs, volume);
  channels_.push_back(channel);
  return channel;
}

void SilentSoundDevice::pump() {
  const double now = clock_.nowMs();
  std::vector<std::shared_ptr<SilentChannel>> due;
  for (const auto& channel : channels_) {
    if (channel->playing() && channel->dueMs() <= now) due.push_back(channel);
  }
  // Notices go out by due time; the stable sort keeps channels due at the same moment in the order
  // they were started.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a->dueMs() < b->dueMs(); });
  // Channels started by a notice join the list and are looked at on the next pump.
  std::erase_if(channels_, [&](const auto& channel) {
    // The list is trimmed before any notice runs, since a callback may call play and grow it. The
    // due vector keeps the finished channels alive meanwhile.
    return !channel->playing() || std::find(due.begin(), due.end(), channel) != due.end();
  });
  for (const auto& channel : due) channel->finish();  // skips one stopped by an earlier notice
}

std::optional<double> SilentSoundDevice::nextDueMs() const {
  std::optional<double> next;
  for (const auto& channel : channels_) {
    if (channel->playing() && (!next || channel->dueMs() < *next)) next = channel->dueMs();
  }
  return next;
}

int SilentSoundDevice::playingCount() const {
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [](const auto& c) { return c->playing(); }));
}

}  // namespace platform
