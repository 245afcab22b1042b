// The three end screens and both of their panels, headless, to build/tour/end-<step>.png so a
// person can look at them.
#include "GameObj.hpp"
#include "TourSupport.hpp"
#include "main/GameCore.hpp"
#include "support/GameHarness.hpp"

int main() {
  using coravelle::GameCore;
  using coravelle::GameObj;
  namespace tour = coravelle::test::tour;
  coravelle::test::GameHarness game;
  const auto shot = tour::shooter(game, "end-");

  tour::startWithGirls(game);

  // A meet-and-date girl's meet won: date-now as drawn, the switch to boys.
  game.core().addLevelWinScreen("4", "Alice wants to see you again__1");
  shot("level-won");
  game.tap("pop_up1/btn_share");
  shot("level-won-share");
  game.tap("pop_up2/close_btn");
  // A chat character's meet won: chat-now in place of date-now.
  GameCore::viewChatBtn = true;
  game.core().addLevelWinScreen("6", "Samantha gave you her number. Duchess approves__1");
  shot("level-won-chat-next");
  // A date won without a text of its own: the fixed line.
  game.core().addGameWinScreen("4", "__3");
  shot("game-won");
  game.core().dispose();
  // A date lost with boys on offer: the switch to girls.
  GameObj::_gender = GameObj::_male;
  game.core().addLevelLoseScreen(3, "2", "Remy called it an early night.");
  shot("level-lost");
  game.tap("pop_up1/btn_share");
  shot("level-lost-share");
  return 0;
}
