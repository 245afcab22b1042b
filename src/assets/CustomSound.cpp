/*
 * Plays one sound on a device channel and keeps the position to resume from. Playing and looping
 * both go through start, which replaces the channel and hooks its completion; completion then
 * either starts again at 0 or reports to the SoundManager, which takes the sound off its list. The
 * volume setting is shared, so playing one sound writes it for the others too.
 */
#include "assets/CustomSound.hpp"

#include <utility>

#include "assets/SoundManager.hpp"
#include "platform/time/Tween.hpp"

namespace coravelle {

CustomSound::CustomSound(std::string linkName, platform::SoundPtr sound,
                         std::shared_ptr<SoundVolume> soundVolume, const SoundEnvironment& environment)
    : linkName_(std::move(linkName)),
      sound_(std::move(sound)),
      soundVolume_(std::move(soundVolume)),
      environment_(environment) {}

CustomSound::~CustomSound() {
  if (channel_) channel_->setOnComplete({});
}

void CustomSound::playSound() {
  soundVolume_->volume = SoundManager::muteStatus ? 0 : 1;
  stopSound();
  // Resumes where the channel stood; a sound whose last start got no channel keeps its earlier
  // position.
  lastPos_ = channel_ ? channel_->positionMs() : (fresh_ ? 0 : lastPos_);
  start(lastPos_);
}

void CustomSound::stopSound() {
  if (!channel_) return;
  lastPos_ = channel_->positionMs();
  channel_->setOnComplete({});
  channel_->stop();
}

void CustomSound::start(double fromMs) {
  fresh_ = false;
  channel_ = (environment_.device && sound_) ? environment_.device->play(sound_, fromMs, soundVolume_->volume)
                                             : nullptr;
  if (!channel_) return;  // no channel: the sound stays listed, and silent
  // A weak pointer, because the sound holds the channel and the channel holds this callback: a
  // strong one would keep both alive in a circle.
  std::weak_ptr<CustomSound> weak = weak_from_this();
  channel_->setOnComplete([weak] {
    if (auto self = weak.lock()) self->onComplete();
  });
}

void CustomSound::onComplete() {
  channel_->setOnComplete({});
  channel_->stop();
  if (loop_) {
    start(0);
    return;
  }
  SoundManager::callBack().finished(linkName_);
}

void CustomSound::fade(double target) {
  if (!channel_ || !environment_.scheduler) return;
  // The fade keeps acting on the channel it started on, also after a loop restart.
  std::shared_ptr<platform::SoundChannel> channel = channel_;
  std::shared_ptr<SoundVolume> setting = soundVolume_;
  platform::Tween::start(
      *environment_.scheduler, channel->volume(), target, FADE_MS,
      [channel](double v) { channel->setVolume(v); }, [setting, target] { setting->volume = target; });
}

}  // namespace coravelle
