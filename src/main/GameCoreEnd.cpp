// The level-won, game-won and level-lost screens.
#include "main/GameCore.hpp"

namespace coravelle {

void GameCore::addLevelWinScreen(const std::string&, const std::string&) {}
void GameCore::addGameWinScreen(const std::string&, const std::string&) {}
void GameCore::addLevelLoseScreen(int, const std::string&, const std::string&) {}
void GameCore::anotherDateEvent() {}

void GameCore::dispose() {
  ingameBg();
}

}  // namespace coravelle
