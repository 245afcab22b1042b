// The three end screens and both of their panels, headless, to build/tour/end-<step>.png so a
// person can look at them.
#include <filesystem>
#include <iostream>
#include <string>

#include "GameObj.hpp"
#include "main/GameCore.hpp"
#include "support/GameHarness.hpp"

int main() {
  namespace fs = std::filesystem;
  using coravelle::GameCore;
  using coravelle::GameObj;
  const fs::path out = CORAVELLE_TOUR_DIR;
  fs::create_directories(out);
  coravelle::test::GameHarness game;
  auto shot = [&](const std::string& name) {
    const fs::path file = out / ("end-" + name + ".png");
    game.screenshot(file);
    std::cout << file.string() << '\n';
  };

  game.boot();
  game.advance(4500);
  game.tap("playBtn");
  game.type("name_mc/_nameBox", "Robin");
  game.tap("_femaleBtn");
  game.tap("_startDatingBtn");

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
