// What the pause-menu and back-key tests share: a level started as a player starts it, the pause
// button tapped, and readers for the music, the banner and the full-screen adverts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateFixture.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"

namespace coravelle::test {

enum class Level { Meet, Chat, Date };

class PauseFixture : public DateFixture {
 protected:
  // A girl to flirt with on a fresh choose-a-date screen: Alice (4) has no chat, Samantha (6) has.
  DateCharacter& openGirl(int number) {
    if (!game.core()._charSel) firstSave(GameObj::_female);
    return open("_CharSel/_female" + std::to_string(number));
  }
  // Starts a level of the open character as its buttons do (the meet through its instruction
  // screen); the date and the chat need not be unlocked for the test.
  void start(Level level) {
    switch (level) {
      case Level::Meet:
        tap("_meetBtn");
        tap("_welcomeTxt");
        break;
      case Level::Chat:
        selection().onTryAgainChat();
        break;
      case Level::Date:
        selection().onTryAgainDate();
        break;
    }
    game.settle();
  }
  void tapPause() {
    tapObject(game.stage(), *GameCore::_pauseBtn, "the pause button");
    game.settle();
  }
  std::shared_ptr<platform::Clip> menu() { return game.core()._pauseMenu; }
  bool menuShows() { return menu() && menu()->parent() == &game.core(); }

  // The names of the sounds that play, in order.
  static std::vector<std::string> music() {
    std::vector<std::string> names;
    for (const auto& sound : SoundManager::callBack().inGameSound) names.push_back(sound->linkName());
    return names;
  }
  static bool bannerShown() { return !AdHelper::bannerHidden; }
  platform::RecordingFullScreenAdPresenter& adverts() {
    return dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game.host().fullScreenAdPresenter());
  }
  // Whether a full-screen advert came since `before` adverts were shown; one that came is closed.
  bool advertCame(std::size_t before) {
    const bool came = adverts().shown().size() > before;
    if (adverts().close()) game.settle();
    return came;
  }
  platform::RecordingAlertService& alerts() { return game.alerts(); }
  // The screen on top of the controller's.
  std::shared_ptr<platform::DisplayObject> front() { return game.core().children().back(); }
};

}  // namespace coravelle::test
