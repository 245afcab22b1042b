/*
 * Keeps the list of sounds and the mute state, volume setting and environment they share.
 * playSound lists a sound before starting it, and finished takes it off by name when it ends
 * without looping. Muting sets the flag for later starts, then fades the listed sounds.
 */
#include "assets/SoundManager.hpp"

#include <algorithm>
#include <utility>

namespace coravelle {

bool SoundManager::muteStatus = false;
std::shared_ptr<SoundVolume> SoundManager::soundVolume = std::make_shared<SoundVolume>();
SoundEnvironment SoundManager::environment_;
std::unique_ptr<SoundManager> SoundManager::instance_;

SoundManager& SoundManager::callBack() {
  if (!instance_) instance_.reset(new SoundManager());
  return *instance_;
}

void SoundManager::setEnvironment(SoundEnvironment environment) {
  environment_ = std::move(environment);
}

void SoundManager::reset() {
  if (instance_) instance_->removeAllSounds();
  instance_.reset();
  muteStatus = false;
  // A new object, so a fade still running from before writes its end value into the old setting
  // and not into this one.
  soundVolume = std::make_shared<SoundVolume>();
  environment_ = {};
}

void SoundManager::playSound(const std::string& linkName, bool loop) {
  platform::SoundPtr sound = environment_.load ? environment_.load(linkName) : nullptr;
  auto fresh = std::make_shared<CustomSound>(linkName, std::move(sound), soundVolume, environment_);
  const bool listed = std::any_of(inGameSound.begin(), inGameSound.end(),
                                  [&](const auto& s) { return s->linkName() == linkName; });
  if (listed) return;  // the listed one plays on undisturbed
  fresh->loopStatus(loop);
  inGameSound.push_back(fresh);
  fresh->playSound();
}

void SoundManager::removeAllSounds() {
  for (const auto& sound : inGameSound) sound->stopSound();
  inGameSound.clear();
}

void SoundManager::muteAllMusic() {
  muteStatus = true;
  for (const auto& sound : inGameSound) sound->muteMusic();
}

void SoundManager::unMuteAllMusic() {
  muteStatus = false;
  for (const auto& sound : inGameSound) sound->unMuteMusic();
}

void SoundManager::finished(const std::string& linkName) {
  // Counts down so that an erase moves only entries already visited: with three sounds, erasing
  // index 1 leaves index 0 in place. An empty list ends at the first test.
  for (auto i = inGameSound.size(); i-- > 0;) {
    if (inGameSound[i]->linkName() != linkName) continue;
    auto sound = inGameSound[i];
    sound->stopSound();
    inGameSound.erase(inGameSound.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace coravelle
