// The options overlay and the VIP sign-up popup.
#include "achievement/AchievementManager.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/GameCore.hpp"
#include "main/OptionScreen.hpp"
#include "main/Platform.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace coravelle {

void GameCore::openOptionScreen() {
  if (!_optionScreen) _optionScreen = Platform::current().symbols->createAs<OptionScreen>("OptionScreen");
  stageRef->addChild(_optionScreen);  // above every screen, the pause button included
}

void GameCore::onFeedBack() {
  if (!netConnectionAvailable) {
    showNetConnectionAlert();
    return;
  }
  if (!_feedback) _feedback = Platform::current().symbols->createAs<FeedBackPopup>("FeedBackPopup");
  stageRef->addChild(_feedback);  // above the overlay when opened from it
}

void GameCore::onAchivements() {
  if (netConnectionAvailable)
    AchievementManager::getInstance().showAchievement();
  else
    showNetConnectionAlert();
}

bool GameCore::closeOverlayOnBack() {
  if (_feedback && _feedback->stage()) {
    _feedback->close();
    return true;
  }
  if (_optionScreen && _optionScreen->stage()) {
    _optionScreen->close();
    return true;
  }
  return false;
}

}  // namespace coravelle
