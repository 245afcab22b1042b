// A walk through the game as a first-time player makes it, headless, writing a screenshot of
// each step to build/tour/ so a person can look at them.
#include <filesystem>
#include <iostream>

#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "platform/display/Container.hpp"
#include "platform/services/LocalGameService.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

namespace {

// A tap on a screen that a character laid into the choose-a-date screen, else where the
// harness finds it.
void tapScreen(coravelle::test::GameHarness& game, std::string_view path) {
  using coravelle::GameCore;
  if (GameCore::instance() && game.core()._charSel) {
    const auto& screens = game.core()._charSel->children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
        if (auto found = screen->find(path)) {
          coravelle::test::tapObject(game.stage(), *found, path);
          game.settle();
          return;
        }
  }
  game.tap(path);
}

}  // namespace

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
  shot(game, "choose-a-date-girls");
  game.tap("_CharSel/_female4");
  shot(game, "description-girl-4");
  tapScreen(game, "_meetBtn");
  shot(game, "instruction-girl-4");
  tapScreen(game, "_welcomeTxt");
  shot(game, "meet-start-girl-4");
  // Leaving the level as the pause menu's replay does, then the description's own back button.
  game.core().onPauseClicked();
  game.core()._charSel->replayGame();
  tapScreen(game, "_backBtn");
  game.tap("flirtBtn");
  shot(game, "choose-a-date-boys");
  game.tap("_CharSel/_male9");
  shot(game, "description-boy-9");
  tapScreen(game, "_meetBtn");
  shot(game, "instruction-boy-9");
  tapScreen(game, "_welcomeTxt");
  shot(game, "meet-start-boy-9");
  // The chat and the date of a character as the level-won screens start them.
  game.core().onPauseClicked();
  game.core()._charSel->replayGame();
  game.core()._charSel->onTryAgainChat();
  shot(game, "chat-start-boy-9");
  game.core().onPauseClicked();
  game.core()._charSel->replayGame();
  game.core()._charSel->onTryAgainDate();
  shot(game, "date-start-boy-9");
  return 0;
}
