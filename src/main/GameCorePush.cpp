// The push-badge view.
#include "main/GameCore.hpp"

namespace coravelle {

std::string GameCore::getBadge() {
  return {};
}
void GameCore::addTimer() {}
void GameCore::showNotification() {}
void GameCore::checkPushNotificationUI() {}
void GameCore::hidePushNotificationUI() {}

}  // namespace coravelle
