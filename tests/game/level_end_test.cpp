// The end screens as real levels reach them: a level of a character played through the engine,
// then the end screen's buttons leading on (try again, next level, another date, the switch of
// sex), the events on the way, and what each leaves of the old screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DateFixture.hpp"
#include "assets/CustomSound.hpp"
#include "assets/SoundManager.hpp"
#include "main/OptionScreen.hpp"
#include "platform/services/LocalRatingPrompt.hpp"

namespace coravelle {
namespace {

using platform::AnalyticsParameters;
using platform::Value;

class LevelEnds : public test::DateFixture {
 protected:
  // Unlocks a character's date in the main store, as an earlier won meet left it.
  void dateUnlocked(const std::string& sex, int number) {
    data().set(sex + "Character" + std::to_string(number) + "Stats", Value::arrayOf({true, false, true}));
  }
  std::vector<std::string> playing() {
    std::vector<std::string> sounds;
    for (const auto& sound : SoundManager::callBack().inGameSound) sounds.push_back(sound->linkName());
    return sounds;
  }
  long countOf(const std::vector<platform::AnalyticsEvent>& events, const std::string& name) {
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
  }
};

// ---- Try again ----

TEST_F(LevelEnds, TryAgainAfterALostMeetShowsTheInstructionScreenAndAfterALostDateStartsTheDate) {
  // A lost meet of girl 4.
  DateCharacter& alice = openCharacter("female", 4);
  startMeet();
  play(alice, 1);
  markEvents();
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_FALSE(game.core()._levelLoseScreen);
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Try Again - Meet");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Properties", "Girl 4"}}));
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
  EXPECT_FALSE(alice._bckGrnd) << "the meet waits for the instruction screen's tap";
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
  tap("_welcomeTxt");
  EXPECT_TRUE(inSelection(alice._bckGrnd));
  EXPECT_EQ(playing(), std::vector<std::string>{"Meet_snd"});
  selection().replayGame();
  tap("_backBtn");

  // A lost date of girl 2: the date starts again at once.
  dateUnlocked("female", 2);
  DateCharacter& jessica = openCharacter("female", 2);
  tap("_dateBtn");
  play(jessica, 3);
  markEvents();
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Try Again - Date");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Properties", "Girl 2"}}));
  EXPECT_FALSE(inSelection(GameCore::_instScreen));
  EXPECT_TRUE(inSelection(jessica._bckGrnd));
  EXPECT_EQ(jessica._traceLevel, 3);
  EXPECT_EQ(jessica._traceQno, 1);
  EXPECT_EQ(GameCore::pauseBgScr, 18);
  EXPECT_TRUE(GameCore::_pauseBtn->visible());
  EXPECT_EQ(playing(), std::vector<std::string>{"Date_snd"});
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
}

// ---- Next level ----

TEST_F(LevelEnds, DateNowStartsTheDateFromTheMeetWinScreenAndChatNowTheChat) {
  // Girl 3, a meet-and-date character: date-now as drawn, the date at once.
  DateCharacter& rachel = openCharacter("female", 3);
  startMeet();
  play(rachel, 5);
  ASSERT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  EXPECT_TRUE(game.find("dateNow_btn")->visible());
  markEvents();
  tap("dateNow_btn");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_FALSE(game.core()._levelWinScreen);
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Date Girl 3 - Rachel");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Meet Win Screen"}}));
  EXPECT_FALSE(GameCore::meetScr);
  EXPECT_TRUE(inSelection(rachel._bckGrnd));
  EXPECT_EQ(rachel._traceLevel, 3);
  EXPECT_EQ(GameCore::pauseBgScr, 18);
  selection().replayGame();
  tap("_backBtn");
  game.core().FlirtSelection();

  // Boy 9, a chat character: after his meet only the chat goes on; chat-now starts it at once.
  DateCharacter& levi = openCharacter("male", 9);
  startMeet();
  play(levi, 5);
  ASSERT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  EXPECT_FALSE(game.find("dateNow_btn")->visible());
  markEvents();
  tap("chatNow_btn");
  EXPECT_FALSE(endScreenOnTop());
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Chat Boy 9 - Levi");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Meet Win Screen"}}));
  EXPECT_EQ(levi._traceLevel, 2);
  EXPECT_EQ(GameCore::pauseBgScr, 19);
  EXPECT_EQ(playing(), std::vector<std::string>{"Chat_snd"});

  // His chat won: date-now shows now and starts the date.
  play(levi, 7);
  EXPECT_TRUE(game.find("dateNow_btn")->visible());
  tap("dateNow_btn");
  EXPECT_EQ(levi._traceLevel, 3);
  EXPECT_EQ(GameCore::pauseBgScr, 15);
}

// ---- Another date and the switch of sex ----

enum class Reach { LevelWon, GameWon, LevelLost };

struct LeaveCase {
  const char* what;
  Reach reach;
  bool switchSex;  // else another date
  const char* button;
  const char* event;
  int ratingEvents;  // counted by the end screen
};

TEST_F(LevelEnds, AnotherDateAndTheSwitchTearDownTheEndScreenTheSelectionAndTheLevel) {
  const LeaveCase cases[] = {
      {"level-won, another date", Reach::LevelWon, false, "anotherDate_btn", "Pick Another Date", 1},
      {"game-won, another date", Reach::GameWon, false, "anotherDate_btn", "Pick Another Date", 0},
      {"level-lost, another date", Reach::LevelLost, false, "btn_anotherDate", "Pick Another Date", 0},
      {"level-won, to boys", Reach::LevelWon, true, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen",
       1},
      {"game-won, to boys", Reach::GameWon, true, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen",
       0},
      {"level-lost, to boys", Reach::LevelLost, true, "flirt_boys_btn",
       "Flirt with Boys - Choose A Date Screen", 0},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    dateUnlocked("female", 1);
    DateCharacter& eva = openCharacter("female", 1);
    markEvents();
    const int ratedBefore = game.host().rating().events();
    if (c.reach == Reach::GameWon) {
      tap("_dateBtn");
      play(eva, 10);
    } else {
      startMeet();
      play(eva, c.reach == Reach::LevelWon ? 5 : 0);
    }
    const auto end = endScreenOnTop();
    ASSERT_TRUE(end);
    // "Level End Screen" once from the engine and once from the end screen.
    EXPECT_EQ(countOf(newEvents(), "Level End Screen"), 2);
    EXPECT_EQ(game.host().rating().events() - ratedBefore, c.ratingEvents);
    // The level left its pieces on the in-game background (the conversation picture among them).
    EXPECT_GT(GameCore::_ingameBg->numChildren(), 1u);
    const auto scene = GameCore::_ingameBg->childAt(0);

    const auto oldSelection = game.core()._charSel;
    markEvents();
    tap(c.button);
    ASSERT_FALSE(newEvents().empty());
    EXPECT_EQ(newEvents()[0].name, c.event);
    EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Level End screen"}}));
    EXPECT_EQ(countOf(newEvents(), c.event), 1) << "one event per tap, from the end screen alone";

    EXPECT_FALSE(end->parent());
    EXPECT_FALSE(oldSelection->parent());
    ASSERT_NE(game.core()._charSel, oldSelection);
    EXPECT_EQ(game.core().children().back(), game.core()._charSel);
    ASSERT_EQ(GameCore::_ingameBg->numChildren(), 1u);
    EXPECT_EQ(GameCore::_ingameBg->childAt(0), scene);
    EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
    EXPECT_EQ(playing(), std::vector<std::string>{"bg_snd"});
    EXPECT_EQ(GameObj::_gender, c.switchSex ? GameObj::_male : GameObj::_female);
    for (const auto& screen : game.core().children()) {
      EXPECT_NE(screen, game.core()._levelWinScreen);
      EXPECT_NE(screen, game.core()._gameWinScreen);
      EXPECT_NE(screen, game.core()._levelLoseScreen);
    }
    if (c.switchSex) game.core().FlirtSelection();  // back to the girls for the next case
  }
}

// ---- The options overlay over the selection ----

TEST_F(LevelEnds, TheOptionsButtonOpensTheOverlayAboveTheSelectionLeavingItAsItIs) {
  firstSave(GameObj::_female);
  const auto sel = game.core()._charSel;
  const auto children = game.core().children();
  const std::size_t laid = sel->numChildren();
  tap("option_btn");
  ASSERT_TRUE(game.core()._optionScreen);
  EXPECT_EQ(game.stage().children().back(), game.core()._optionScreen);
  EXPECT_EQ(game.core()._charSel, sel);
  EXPECT_EQ(game.core().children(), children);
  EXPECT_EQ(sel->numChildren(), laid);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
}

}  // namespace
}  // namespace coravelle
