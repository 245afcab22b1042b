// The links out of the game: rate us, sharing, more games, the promotion; the rating prompt.
#include "main/GameCore.hpp"

namespace coravelle {

void GameCore::rateUs() {}
void GameCore::onfbClick() {}
void GameCore::ontwitterClick() {}
void GameCore::onmailClick() {}
void GameCore::onMoregamesClick() {}
void GameCore::YoYoClicked() {}

void GameCore::moreGamesLink() {
  onMoregamesClick();
}
void GameCore::rateUsLink() {
  rateUs();
}
void GameCore::fShareLink() {
  onfbClick();
}
void GameCore::twitterShareLink() {
  ontwitterClick();
}
void GameCore::mailShareLink() {
  onmailClick();
}
void GameCore::onYoYoClicked() {
  YoYoClicked();
}

void GameCore::initRatePopUp() {}
void GameCore::updateRateIncrement() {}

}  // namespace coravelle
