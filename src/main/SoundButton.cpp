/*
 * Sets a button's frame from the mute state. toggle() moves only the button it is given, so
 * another sound button needs show() to catch up.
 */
#include "main/SoundButton.hpp"

#include "assets/SoundManager.hpp"
#include "main/Platform.hpp"
#include "platform/display/Clip.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace coravelle::soundButton {

void show(platform::Clip& button) {
  button.gotoAndStop(SoundManager::muteStatus ? 2 : 1);
}

void toggle(platform::Clip& button) {
  // Fetched first, so a missing platform throws before the sound changes.
  auto& analytics = *Platform::current().analytics;
  if (SoundManager::muteStatus) {
    SoundManager::callBack().unMuteAllMusic();
    button.gotoAndStop(1);
    analytics.logEvent("Sound On");
  } else {
    SoundManager::callBack().muteAllMusic();
    button.gotoAndStop(2);
    analytics.logEvent("Sound Off");
  }
}

}  // namespace coravelle::soundButton
