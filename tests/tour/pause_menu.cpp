// The pause menu over a meet, a date and a chat, muted and with boys on offer, headless, to
// build/tour/pause-<step>.png so a person can look at them.
#include <filesystem>
#include <iostream>
#include <string>

#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

int main() {
  namespace fs = std::filesystem;
  using coravelle::GameCore;
  const fs::path out = CORAVELLE_TOUR_DIR;
  fs::create_directories(out);
  coravelle::test::GameHarness game;
  auto shot = [&](const std::string& name) {
    const fs::path file = out / ("pause-" + name + ".png");
    game.screenshot(file);
    std::cout << file.string() << '\n';
  };
  auto pause = [&] {
    coravelle::test::tapObject(game.stage(), *GameCore::_pauseBtn, "the pause button");
    game.settle();
  };
  auto selection = [&]() -> coravelle::CharacterSelection& { return *game.core()._charSel; };
  // A tap on a screen the character laid into the selection, else where the harness finds it.
  auto tap = [&](const std::string& path) {
    if (game.core()._charSel) {
      const auto& screens = selection().children();
      for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
          if (auto found = screen->find(path)) {
            coravelle::test::tapObject(game.stage(), *found, path);
            game.settle();
            return;
          }
    }
    game.tap(path);
  };

  game.boot();
  game.advance(4500);
  game.tap("playBtn");
  game.type("name_mc/_nameBox", "Robin");
  game.tap("_femaleBtn");
  game.tap("_startDatingBtn");

  // Alice's meet, with the pause button on it, then paused.
  tap("_CharSel/_female4");
  tap("_meetBtn");
  tap("_welcomeTxt");
  game.advance(500);
  shot("meet-playing");
  pause();
  shot("meet");
  tap("sound_btn");
  shot("meet-muted");

  // Alice's date, with the sound back on.
  tap("replay_btn");
  selection().onTryAgainDate();
  game.advance(500);
  pause();
  tap("sound_btn");
  shot("date");

  // Samantha's chat, after the full-screen advert that another date brought is closed.
  tap("anotherDate_btn");
  dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game.host().fullScreenAdPresenter()).close();
  game.settle();
  tap("_CharSel/_female6");
  selection().onTryAgainChat();
  game.advance(500);
  shot("chat-playing");
  pause();
  shot("chat");

  // Boys on offer: the switch back to girls.
  tap("flirt_boys_btn");
  tap("_CharSel/_male2");
  tap("_meetBtn");
  tap("_welcomeTxt");
  game.advance(500);
  pause();
  shot("boys-meet");
  return 0;
}
