// The level-won, game-won and level-lost screens: their pieces, state and music, the date-now
// rule, the two panels, the taps with their analytics events, next level, try again and the
// teardown.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameObj.hpp"
#include "assets/CustomSound.hpp"
#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

// The three end screens as a test asks for them.
enum class End { LevelWon, GameWon, LevelLost };

// What differs from one end screen to the next, so that a loop can test all three alike. The lost
// screen calls its button btn_anotherDate where the two won screens say anotherDate_btn, so a test
// has to take the name from the row.
struct EndCase {
  End screen;
  const char* symbol;
  const char* state;
  const char* anotherDate;  // the another-date button's instance name
};

const EndCase kEndScreens[] = {
    {End::LevelWon, "WinScreen", "LVL_SCR", "anotherDate_btn"},
    {End::GameWon, "GameWinScreen", "GAMEWIN_SCR", "anotherDate_btn"},
    {End::LevelLost, "LevelLoseScreen", "LOSE_SCR", "btn_anotherDate"},
};

// GoogleTest builds a new fixture, and with it a new harness, for each test. The rows of a table
// inside one test share a single running game, so each row sets or clears whatever it compares.
class EndScreens : public ::testing::Test {
 protected:
  // Boots, passes the first save with girls or boys on offer, and forgets the events so far.
  void startAs(int gender) {
    game.boot();
    game.advance(4500);
    // The start button goes on only with both a name and a sex given; with either missing it
    // raises a warning and stays. That is why the typing and the sex tap come before it.
    game.tap("playBtn");
    game.type("name_mc/_nameBox", "Robin");
    game.tap(gender == GameObj::_female ? "_femaleBtn" : "_maleBtn");
    game.tap("_startDatingBtn");
    // A failed ASSERT in a helper returns from the helper alone: the events stay uncleared and the
    // calling test carries on.
    ASSERT_EQ(GameObj::_gender, gender);
    game.host().analytics().clearEvents();
  }
  // The default character is below six, where date-now shows whatever the view flags hold. The
  // default text carries a "__1" mark, which the won screens cut off. The lost screen is opened
  // for level 1 here, so tests that need another level call the core directly.
  void open(End screen, const std::string& charNo = "4", const std::string& text = "Sweet talker!__1") {
    switch (screen) {
      case End::LevelWon:
        game.core().addLevelWinScreen(charNo, text);
        break;
      case End::GameWon:
        game.core().addGameWinScreen(charNo, text);
        break;
      case End::LevelLost:
        game.core().addLevelLoseScreen(1, charNo, text);
        break;
    }
    game.settle();
  }
  // Reads the core's pointer at the moment of the call, so it is null once next level or try again
  // has taken that screen away. The returned copy keeps the screen alive for later checks.
  std::shared_ptr<platform::Clip> screenOf(End screen) {
    GameCore& core = game.core();
    return screen == End::LevelWon  ? core._levelWinScreen
           : screen == End::GameWon ? core._gameWinScreen
                                    : core._levelLoseScreen;
  }
  // The path must lead to an existing object, as the result of find is used without a check.
  bool shown(std::string_view path) { return game.find(path)->visible(); }
  // The cast to a reference throws std::bad_cast when the path leads to something other than a
  // text field, which fails the test.
  std::string text(std::string_view path) {
    return dynamic_cast<platform::TextField&>(*game.find(path)).text();
  }
  // A reference to the live list: it shows events sent later and is emptied by clearEvents.
  // names() returns its own list instead.
  const std::vector<platform::AnalyticsEvent>& events() { return game.host().analytics().events(); }
  std::vector<std::string> names() { return game.host().analytics().eventNames(); }
  // Link names of the in-game sounds in list order. Comparing the whole list also catches a sound
  // that should have stopped.
  std::vector<std::string> playing() {
    std::vector<std::string> sounds;
    for (const auto& sound : SoundManager::callBack().inGameSound) sounds.push_back(sound->linkName());
    return sounds;
  }

  GameHarness game;
};

// Each row first puts the music and the pause button in the opposite state. Without that, the
// second and third rows could pass on what the first screen left behind.
TEST_F(EndScreens, EachLaysItsScreenOnTopWithItsStateMusicAndPanels) {
  startAs(GameObj::_female);
  for (const EndCase& c : kEndScreens) {
    SCOPED_TRACE(c.symbol);
    SoundManager::callBack().playSound("Date_snd", true);  // the level's music
    GameCore::_pauseBtn->setVisible(true);                 // a level shows it
    game.host().analytics().clearEvents();
    open(c.screen);

    auto screen = screenOf(c.screen);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->timeline()->symbol, c.symbol);
    // The last child is drawn on top.
    EXPECT_EQ(game.core().children().back(), screen);
    EXPECT_EQ(GameCore::AndroidStates, c.state);
    // One entry proves two things: Date_snd has stopped and bg_snd has started.
    EXPECT_EQ(playing(), std::vector<std::string>{"bg_snd"});
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
    EXPECT_EQ(names(), std::vector<std::string>{"Level End Screen"});
    // Girls on offer: only the switch to boys.
    EXPECT_FALSE(shown("flirt_girls_btn"));
    EXPECT_TRUE(shown("flirt_boys_btn"));
    EXPECT_TRUE(shown("pop_up1"));
    EXPECT_FALSE(shown("pop_up2"));
    EXPECT_TRUE(shown(c.anotherDate));
    // Offline, the promotion clip stays empty.
    EXPECT_EQ(screen->childAs<platform::Clip>("stickerLoader")->numChildren(), 0u);
  }
}

TEST_F(EndScreens, WithBoysOnOfferOnlyTheSwitchToGirlsShows) {
  startAs(GameObj::_male);
  for (const EndCase& c : kEndScreens) {
    SCOPED_TRACE(c.symbol);
    open(c.screen, "7");
    EXPECT_TRUE(shown("flirt_girls_btn"));
    EXPECT_FALSE(shown("flirt_boys_btn"));
  }
}

TEST_F(EndScreens, TheWinScreensShowTheTextBeforeTheMarkAndTheLostScreenItsTextWhole) {
  struct Case {
    End screen;
    const char* given;
    const char* field;
    const char* shown;
  };
  // On the won screens the text ends at the "__": "You two clicked!__1" shows "You two clicked!",
  // and a text without the mark shows whole. With nothing before the mark, level-won shows an
  // empty field while game-won falls back to its own phrase. The lost screen cuts nothing, even
  // with "__" in mid-sentence.
  const Case cases[] = {
      {End::LevelWon, "You two clicked!__1", "win_text", "You two clicked!"},
      {End::LevelWon, "No mark at all", "win_text", "No mark at all"},
      {End::LevelWon, "__1", "win_text", ""},
      {End::GameWon, "Candlelight and laughter.__3", "win_text", "Candlelight and laughter."},
      {End::GameWon, "__3", "win_text", "HERE\u2019S TO AN AWESOME ROMANCE !"},
      {End::LevelLost, "Not this time__ maybe later", "lose_text", "Not this time__ maybe later"},
  };
  startAs(GameObj::_female);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    open(c.screen, "2", c.given);
    EXPECT_EQ(text(c.field), c.shown);
  }
}

TEST_F(EndScreens, OnlyTheLevelWonScreenSetsTheSourceFlags) {
  startAs(GameObj::_male);
  // Level-won must come last: the flags are static, and once it has set them the two EXPECT_FALSE
  // checks could no longer hold.
  open(End::GameWon, "3", "__3");
  open(End::LevelLost, "3");
  EXPECT_FALSE(GameCore::meetScr);
  EXPECT_FALSE(GameCore::chatScr);
  open(End::LevelWon, "3");
  EXPECT_TRUE(GameCore::meetScr);
  EXPECT_TRUE(GameCore::chatScr);
}

TEST_F(EndScreens, TheLostScreenKeepsTheLevelAndCharacterForTryAgain) {
  startAs(GameObj::_male);
  // Level 2 and character 8 differ from the values open() passes by default, so a match can't come
  // from those.
  game.core().addLevelLoseScreen(2, "8", "So close.");
  EXPECT_EQ(game.core().scrLvl, 2);
  EXPECT_EQ(game.core()._maleFemaleCharNo, "8");
}

// The two flags count only for characters six and up. Boy 7 with viewDateBtn false hides date-now,
// while girl 3 with the same flags shows it.
struct DateNowCase {
  const char* what;
  const char* charNo;
  bool viewChatBtn;
  bool viewDateBtn;
  bool dateNowShown;
};

TEST_F(EndScreens, DateNowFollowsTheChatCharactersFlagsFromSixUp) {
  const DateNowCase cases[] = {
      {"boy 7's meet won, no chat won since he was chosen", "7", true, false, false},
      {"boy 7's chat won next", "7", true, true, true},
      {"girl 6's chat won, no meet since", "6", false, true, true},
      {"girl 3 (meet and date) with a chat character's flags left over", "3", true, false, true},
      {"boy 5 (meet and date), no flags", "5", false, false, true},
  };
  startAs(GameObj::_male);
  for (const DateNowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both flags are written for every row, before the screen opens, because statics keep the
    // values of the row before.
    GameCore::viewChatBtn = c.viewChatBtn;
    GameCore::viewDateBtn = c.viewDateBtn;
    open(End::LevelWon, c.charNo);
    EXPECT_EQ(shown("dateNow_btn"), c.dateNowShown);
  }
}

TEST_F(EndScreens, ShareSwapsThePanelsAShareLinkLeavesThemAndCloseSwapsBack) {
  startAs(GameObj::_female);
  for (const EndCase& c : kEndScreens) {
    SCOPED_TRACE(c.symbol);
    open(c.screen);
    game.host().analytics().clearEvents();
    game.tap("pop_up1/btn_share");
    EXPECT_FALSE(shown("pop_up1"));
    EXPECT_TRUE(shown("pop_up2"));
    // The log is not cleared again in this row, so the same comparison further down proves that
    // the share links, the close button and the four other buttons added no event.
    EXPECT_EQ(names(), std::vector<std::string>{"Share"});
    ASSERT_TRUE(events().back().parameters.empty());
    for (const char* link : {"pop_up2/fb_share", "pop_up2/twitter_share", "pop_up2/mail_share"}) {
      game.tap(link);
      EXPECT_TRUE(shown("pop_up2")) << link;
      EXPECT_FALSE(shown("pop_up1")) << link;
    }
    game.tap("pop_up2/close_btn");
    EXPECT_TRUE(shown("pop_up1"));
    EXPECT_FALSE(shown("pop_up2"));
    // The panel's other buttons leave the screen as it is; their links send their own events.
    for (const char* link :
         {"pop_up1/btn_moreGames", "pop_up1/btn_rateUs", "pop_up1/ach_btn", "pop_up1/btn_feed"})
      game.tap(link);
    EXPECT_EQ(names(), std::vector<std::string>{"Share"});
    // Still the last child, so none of the taps laid another screen over it.
    EXPECT_EQ(game.core().children().back(), screenOf(c.screen));
  }
}

struct SexSwitchCase {
  End screen;
  int gender;  // the sex on offer when the button is tapped
  const char* button;
  const char* event;
};

TEST_F(EndScreens, TheSexButtonsSendTheirScreensEventWithTheLevelEndSource) {
  // The names are compared as written, and their singulars and plurals vary: level-won has Girl
  // and Boy, game-won Girls and Boy, level-lost Girls and Boys. Making them uniform would fail
  // four of the rows.
  const SexSwitchCase cases[] = {
      {End::LevelWon, GameObj::_male, "flirt_girls_btn", "Flirt with Girl - Choose A Date Screen"},
      {End::LevelWon, GameObj::_female, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen"},
      {End::GameWon, GameObj::_male, "flirt_girls_btn", "Flirt with Girls - Choose A Date Screen"},
      {End::GameWon, GameObj::_female, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen"},
      {End::LevelLost, GameObj::_male, "flirt_girls_btn", "Flirt with Girls - Choose A Date Screen"},
      {End::LevelLost, GameObj::_female, "flirt_boys_btn", "Flirt with Boys - Choose A Date Screen"},
  };
  startAs(GameObj::_male);
  for (const SexSwitchCase& c : cases) {
    SCOPED_TRACE(c.event);
    SCOPED_TRACE(c.button);
    // Set before the screen opens, since the sex on offer decides which of the two buttons shows:
    // with boys on offer it is flirt_girls_btn.
    GameObj::_gender = c.gender;
    open(c.screen);
    game.host().analytics().clearEvents();
    game.tap(c.button);
    ASSERT_FALSE(events().empty());
    // Only the first event is compared, so the test leaves open what the tap sends after it.
    EXPECT_EQ(events().front().name, c.event);
    EXPECT_EQ(events().front().parameters, (platform::AnalyticsParameters{{"Source", "Level End screen"}}));
  }
}

TEST_F(EndScreens, AnotherDateSendsPickAnotherDateFromEveryScreen) {
  startAs(GameObj::_female);
  for (const EndCase& c : kEndScreens) {
    SCOPED_TRACE(c.symbol);
    open(c.screen);
    game.host().analytics().clearEvents();
    game.tap(c.anotherDate);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().front().name, "Pick Another Date");
    EXPECT_EQ(events().front().parameters, (platform::AnalyticsParameters{{"Source", "Level End screen"}}));
  }
}

// The level picks the end of the event name: 1 is Meet, 2 Chat, 3 Date. The sex on offer and the
// number make the property, so male with "7" gives "Boy 7".
struct TryAgainCase {
  int gender;
  int level;
  const char* charNo;
  const char* event;
  const char* properties;
};

TEST_F(EndScreens, TryAgainTakesTheLostScreenAwayAndNamesTheLevelAndCharacter) {
  const TryAgainCase cases[] = {
      {GameObj::_male, 1, "2", "Try Again - Meet", "Boy 2"},
      {GameObj::_male, 2, "7", "Try Again - Chat", "Boy 7"},
      {GameObj::_female, 3, "6", "Try Again - Date", "Girl 6"},
  };
  startAs(GameObj::_male);
  for (const TryAgainCase& c : cases) {
    SCOPED_TRACE(c.event);
    GameObj::_gender = c.gender;
    game.core().addLevelLoseScreen(c.level, c.charNo, "Oops.");
    game.settle();
    // This copy keeps the screen alive after the core drops its own pointer, so its missing parent
    // can still be checked.
    auto lost = game.core()._levelLoseScreen;
    const auto music = playing();
    game.host().analytics().clearEvents();
    game.tap("btn_tryAgain");
    EXPECT_FALSE(lost->parent());
    EXPECT_FALSE(game.core()._levelLoseScreen);
    // Exactly one event, unlike the tests above that look at the first alone.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].name, c.event);
    EXPECT_EQ(events()[0].parameters, (platform::AnalyticsParameters{{"Properties", c.properties}}));
    EXPECT_EQ(playing(), music);  // the level start plays its own music
  }
}

TEST_F(EndScreens, NextLevelTakesTheWonScreenAwayWithoutAnEvent) {
  startAs(GameObj::_male);
  // Boy 7's meet won: date-now is hidden and chat-now beneath it takes the tap.
  GameCore::viewChatBtn = true;
  GameCore::viewDateBtn = false;
  open(End::LevelWon, "7");
  auto first = game.core()._levelWinScreen;
  game.host().analytics().clearEvents();
  game.tap("chatNow_btn");
  EXPECT_FALSE(first->parent());
  EXPECT_FALSE(game.core()._levelWinScreen);
  EXPECT_TRUE(names().empty());

  // His chat won next: a second level-won screen, and date-now now shows on top.
  GameCore::viewDateBtn = true;
  open(End::LevelWon, "7", "Typing hearts__2");
  auto second = game.core()._levelWinScreen;
  // As first still holds the old screen, the new one can't have taken over its address, and
  // unequal pointers do mean a second screen.
  ASSERT_NE(second, first);
  game.host().analytics().clearEvents();
  game.tap("dateNow_btn");
  EXPECT_FALSE(second->parent());
  EXPECT_FALSE(game.core()._levelWinScreen);
  EXPECT_TRUE(names().empty());
}

TEST_F(EndScreens, TeardownTakesEveryEndScreenOffAndEmptiesTheInGameBackground) {
  startAs(GameObj::_female);
  auto background = GameCore::_ingameBg;
  ASSERT_TRUE(background);
  // Taken before the extra clips go on, to know later that the one child left is the background's
  // own.
  const auto scene = background->childAt(0);
  background->addChild(std::make_shared<platform::Clip>());  // what a level left there
  background->addChild(std::make_shared<platform::Clip>());
  for (const EndCase& c : kEndScreens) open(c.screen);

  game.core().dispose();
  for (const EndCase& c : kEndScreens) {
    SCOPED_TRACE(c.symbol);
    // Teardown takes the screens off their parent but leaves the core's pointers set, whereas next
    // level and try again empty theirs.
    ASSERT_TRUE(screenOf(c.screen));
    EXPECT_FALSE(screenOf(c.screen)->parent());
  }
  ASSERT_EQ(background->numChildren(), 1u);
  EXPECT_EQ(background->childAt(0), scene);
  game.core().dispose();  // nothing left to take off
}

}  // namespace
}  // namespace coravelle
