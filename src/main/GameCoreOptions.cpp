// The options overlay and the VIP sign-up popup.
#include "main/GameCore.hpp"

namespace coravelle {

void GameCore::openOptionScreen() {}
void GameCore::onFeedBack() {}
void GameCore::onAchivements() {}

}  // namespace coravelle
