// The pause menu over a meet, a date and a chat, muted and with boys on offer, headless, to
// build/tour/pause-<step>.png so a person can look at them.
#include <string_view>

#include "TourSupport.hpp"
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

int main() {
  using coravelle::GameCore;
  namespace tour = coravelle::test::tour;
  coravelle::test::GameHarness game;
  const auto shot = tour::shooter(game, "pause-");
  auto pause = [&] {
    coravelle::test::tapObject(game.stage(), *GameCore::_pauseBtn, "the pause button");
    game.settle();
  };
  auto selection = [&]() -> coravelle::CharacterSelection& { return *game.core()._charSel; };
  auto tap = [&](std::string_view path) { tour::tapScreen(game, path); };

  tour::startWithGirls(game);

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
