// What the choose-a-date and character tests share: a game led to the choose-a-date screen as
// a player gets there, and readers for what lies in the selection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameObj.hpp"
#include "main/Character.hpp"
#include "main/CharacterSelection.hpp"
#include "main/DateCharacter.hpp"
#include "main/GameCore.hpp"
#include "platform/display/Clip.hpp"
#include "platform/events/Event.hpp"
#include "platform/log/Log.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

namespace coravelle::test {

class DateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.boot();
    game.advance(4500);
  }

  // The first save with a name and a sex (2 girls, 1 boys): the choose-a-date screen follows.
  void firstSave(int gender, const std::string& name = "Robin") {
    tap("playBtn");
    game.type("name_mc/_nameBox", name);
    tap(gender == GameObj::_female ? "_femaleBtn" : "_maleBtn");
    tap("_startDatingBtn");
  }
  // A returning player's next launch, straight to the choose-a-date screen.
  void relaunchToSelection() {
    game.relaunch();
    game.advance(4500);
    tap("playBtn");
  }

  // The object at a path on one of the screens a character laid into the selection, from the top
  // one down, else where the harness finds it.
  std::shared_ptr<platform::DisplayObject> find(std::string_view path) {
    if (GameCore::instance() && game.core()._charSel) {
      const auto& screens = game.core()._charSel->children();
      for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
          if (auto found = screen->find(path)) return found;
    }
    return game.find(path);
  }
  // A player's tap there, through the stage's hit test.
  void tap(std::string_view path) {
    tapObject(game.stage(), *find(path), path);
    game.settle();
  }

  platform::Value data() { return GameCore::sharedObjectData->data(); }
  CharacterSelection& selection() { return *game.core()._charSel; }
  platform::Clip& clip(std::string_view path) { return dynamic_cast<platform::Clip&>(*find(path)); }
  int frame(std::string_view path) { return clip(path).currentFrame(); }
  // The status mark's frame of a character button, "_female4" or "_male10".
  int mark(const std::string& button) { return frame("_CharSel/" + button + "/_sInfo"); }

  // The character the last tap made, as its family.
  DateCharacter& character() { return dynamic_cast<DateCharacter&>(*selection().currentCharacter()); }
  // Opens a character by its button ("_female4") and returns it.
  DateCharacter& open(const std::string& button) {
    tap(button);
    return character();
  }
  bool inSelection(const std::shared_ptr<platform::Clip>& screen) {
    return screen && screen->parent() == &selection();
  }
  // A tap delivered straight to an object, as the runtime does after its hit test.
  static void tapDirect(platform::DisplayObject& target) {
    platform::Event tap(platform::Event::TAP);
    target.dispatch(tap);
  }

  // Opens a character from a fresh screen of its sex: "female", 4.
  DateCharacter& openCharacter(const std::string& sex, int number) {
    const int gender = sex == "female" ? GameObj::_female : GameObj::_male;
    if (!game.core()._charSel) firstSave(gender);
    if (selection().gender() != gender) game.core().FlirtSelection();
    return open("_CharSel/_" + sex + std::to_string(number));
  }
  // The meet button, then the instruction screen: the meet's first line shows.
  void startMeet() {
    tap("_meetBtn");
    tap("_welcomeTxt");
  }

  // ---- Level ends ----
  // The end screen lying on top of the game, or null.
  std::shared_ptr<platform::Clip> endScreenOnTop() {
    GameCore& core = game.core();
    if (core.numChildren() == 0) return nullptr;
    const auto top = core.children().back();
    for (const auto& screen : {core._levelWinScreen, core._gameWinScreen, core._levelLoseScreen})
      if (screen && screen == top) return screen;
    return nullptr;
  }
  // The character's own level-end event, which the end screen's "Level End Screen" follows.
  std::string levelEndEvent() {
    const auto log = game.analyticsLog();
    if (log.size() < 2 || log.back().name != "Level End Screen") return "(no end screen's event last)";
    return log[log.size() - 2].name;
  }
  // Plays the running level through the engine as a player does, line by line with the
  // harness's steps, until its end screen shows: the first `right` lines answered right, the
  // others wrong (then the first amends reply).
  void play(DateCharacter& c, int right) {
    ASSERT_FALSE(endScreenOnTop()) << "the level starts under an end screen";
    for (int line = 0; line < 12 && !game.findPiece("_popUp"); ++line) {
      game.playLine(c, line < right);
      if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(game.findPiece("_popUp")) << "no end popup after the level's lines";
    game.playPopupToEnd();
    ASSERT_TRUE(endScreenOnTop()) << "the level did not end";
  }

  // The events logged from now on.
  void markEvents() { eventsBefore = game.analyticsLog().size(); }
  std::vector<platform::AnalyticsEvent> newEvents() {
    auto all = game.analyticsLog();
    return {all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end()};
  }

  GameHarness game;
  std::size_t eventsBefore = 0;
};

// Collects the warnings the game logs while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = platform::log::setSink([this](platform::log::Level level, std::string_view message) {
      if (level != platform::log::Level::Info) lines.emplace_back(message);
    });
  }
  ~LogCapture() { platform::log::setSink(previous_); }
  std::vector<std::string> lines;

 private:
  platform::log::Sink previous_;
};

}  // namespace coravelle::test
