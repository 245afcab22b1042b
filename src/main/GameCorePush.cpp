// The push-badge view: made once a while after the first intro, and kept hidden.
#include "main/AndroidPNSHelper.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/app/Application.hpp"

namespace coravelle {

namespace {
constexpr double BADGE_VIEW_DELAY_MS = 4000;
}

std::string GameCore::getBadge() {
  // The stored number is read, but the game shows no count.
  (void)AndroidPNSHelper::getInstance()->getBadge();
  return {};
}

void GameCore::addTimer() {
  // The timer's later ticks would do nothing, so it ticks once.
  time = Platform::current().app->scheduler().addTimer(BADGE_VIEW_DELAY_MS, 1, [this](int) {
    time = 0;
    showNotification();
  });
}

void GameCore::showNotification() {
  pushNotificationUI = Platform::current().create("pushNotificationView");
  pushNotificationUI->setPosition(leftX + pushNotificationUI->width() + 95, 25);
  stageRef->addChild(pushNotificationUI);
  checkPushNotificationUI();
}

void GameCore::checkPushNotificationUI() {
  pushNotificationNum = getBadge();
  if (!pushNotificationUI) return;
  if (_introScreen) pushNotificationUI->gotoAndStop("hide");
  pushNotificationUI->setVisible(false);
}

void GameCore::hidePushNotificationUI() {
  AndroidPNSHelper::getInstance()->resetBadge();
  if (pushNotificationUI) pushNotificationUI->gotoAndStop("hide");
  pushNotificationNum = "";
}

}  // namespace coravelle
