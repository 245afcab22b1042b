// The win list "b" and the achievement rules over it.
#include "main/GameCore.hpp"

namespace coravelle {

void GameCore::updateWinListSO(int, const std::string&, const std::string&) {}
void GameCore::checkAchievements() {}

}  // namespace coravelle
