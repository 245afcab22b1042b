// A walk through the game as a first-time player makes it, headless, writing a screenshot of
// each step to build/tour/ so a person can look at them.
#include <filesystem>
#include <iostream>

#include "main/GameCore.hpp"
#include "platform/services/LocalGameService.hpp"
#include "support/GameHarness.hpp"

int main() {
  namespace fs = std::filesystem;
  const fs::path out = CORAVELLE_TOUR_DIR;
  fs::create_directories(out);
  int step = 0;
  auto shot = [&](coravelle::test::GameHarness& game, const std::string& name) {
    const fs::path file = out / (std::to_string(++step) + "-" + name + ".png");
    game.screenshot(file);
    std::cout << file.string() << '\n';
  };

  coravelle::test::GameHarness game;
  game.host().gameService().steerSignInFails(true);
  game.boot();
  game.advance(1500);
  shot(game, "preloader");
  game.advance(3000);
  shot(game, "intro");
  game.tap("sound_btn");
  shot(game, "intro-muted");
  game.tap("sound_btn");
  game.tap("playBtn");
  shot(game, "name-and-sex");
  game.tap("_startDatingBtn");
  shot(game, "name-warning");
  game.type("name_mc/_nameBox", "Robin");
  game.tap("_startDatingBtn");
  shot(game, "sex-warning");
  game.tap("_femaleBtn");
  shot(game, "chosen");
  game.tap("_startDatingBtn");
  shot(game, "after-first-save");
  return 0;
}
