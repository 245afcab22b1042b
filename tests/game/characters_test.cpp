// The sixteen date characters, up to the engine: the description screen and its buttons, the
// instruction screen, what each level start sets before the engine takes over, the source flags,
// and the level end (updateStatus) fed with the engine's results.
#include <gtest/gtest.h>

#include <optional>

#include "DateFixture.hpp"
#include "main/CharacterRoster.hpp"
#include "main/GameEvent.hpp"
#include "platform/display/TextField.hpp"

namespace coravelle {
namespace {

using platform::Value;
using test::DateFixture;
using test::LogCapture;

enum class End { WonMeet, LostMeet, WonChat, LostChat, WonDate, LostDate };

class Characters : public DateFixture {
 protected:
  // The engine's results at a level end, as it leaves them for updateStatus.
  void endLevel(DateCharacter& c, End end) {
    const bool meet = end == End::WonMeet || end == End::LostMeet;
    const bool chat = end == End::WonChat || end == End::LostChat;
    // The level starts as the player starts it: from the level-won screen on top by next level,
    // else from the level's button (the tests leave the other end screens by another date).
    const auto top = endScreenOnTop();
    if (top && top == game.core()._levelWinScreen && !meet) {
      tap(chat ? "chatNow_btn" : "dateNow_btn");
    } else {
      ASSERT_FALSE(top) << "an end screen lies over the description screen";
      if (meet) {
        selection().onTryAgainMeet();
        tapDirect(*GameCore::_instScreen);
      } else if (chat) {
        selection().onTryAgainChat();
      } else {
        selection().onTryAgainDate();
      }
    }
    // ... and ends as the engine ends it: the level background taken away, the results left.
    if (c._bckGrnd && c._bckGrnd->parent()) c._bckGrnd->removeFromParent();
    c._bckGrnd.reset();
    const bool lostDate = end == End::LostDate;
    // The engine switched the pause button's taps off for the popup, and on again after a lost date.
    GameCore::_pauseBtn->setTapEnabled(lostDate);
    GameCore::_pauseBtn->setTapChildren(lostDate);
    struct Result {
      int traceLevel, score, target;
      const char* fText;
    };
    Result r{};
    switch (end) {
      case End::WonMeet:
        r = {2, 2, 2, "You two click__1"};
        c._canChat = true;
        break;
      case End::LostMeet:
        r = {1, 1, 2, "Sweet dreams__1"};
        break;
      case End::WonChat:
        r = {3, 5, 5, "Typing hearts__2"};
        c._canDate = true;
        break;
      case End::LostChat:
        r = {2, 4, 5, "Seen at 9__2"};
        break;
      case End::WonDate:
        r = {4, 8, 8, "A perfect night__3"};
        break;
      case End::LostDate:
        r = {3, 7, 8, "Check, please__3"};
        break;
    }
    c._traceLevel = r.traceLevel;
    c._score = r.score;
    c._target = r.target;
    c.fText = r.fText;
    c._loseText = "Maybe another time";
    c.updateStatus();
  }
  bool pauseTaps() { return GameCore::_pauseBtn->tapEnabled() && GameCore::_pauseBtn->tapChildren(); }
  Value onDisk(const std::string& key) { return game.storedOnDisk("coravelle_2", key); }
  std::string lastEvent() { return game.analyticsLog().back().name; }
  // Which end screen lies on top, and the text it shows.
  struct Shown {
    std::string screen;  // "levelWin", "gameWin", "levelLose" or "" when none
    std::string text;
  };
  Shown shownEnd() {
    GameCore& core = game.core();
    const auto top = endScreenOnTop();
    if (!top) return {};
    if (top == core._levelLoseScreen)
      return {"levelLose", top->childAs<platform::TextField>("lose_text")->text()};
    const std::string text = top->childAs<platform::TextField>("win_text")->text();
    return {top == core._levelWinScreen ? "levelWin" : "gameWin", text};
  }
  // The win list's record of a character's level ("meet", "chat", "date").
  bool inWinList(const char* sex, int number, const char* level) {
    return GameCore::winListSO->data().get(sex).at(static_cast<std::size_t>(number - 1)).get(level).truthy();
  }
  // Leaves the end screen on top as a player does, by another date: a new choose-a-date screen.
  void anotherDate() {
    const auto top = endScreenOnTop();
    ASSERT_TRUE(top) << "no end screen to leave";
    tap(top == game.core()._levelLoseScreen ? "btn_anotherDate" : "anotherDate_btn");
    ASSERT_FALSE(endScreenOnTop());
  }
  platform::Clip& descriptionButton(const char* name) {
    return *character()._charImg->childAs<platform::Clip>(name);
  }
  static Value bools(std::initializer_list<bool> b) {
    Value out = Value::array();
    for (bool v : b) out.push(v);
    return out;
  }
};

// ---- The roster on screen ----

struct RosterRow {
  const char* sex;
  int number;
  const char* name;
  int image, meetScene, dateScene;
  int chatScene = 0, icon = 0;  // chat characters only
};

const RosterRow roster[] = {
    {"female", 1, "Girl 1 - Eva", 1, 1, 18},        {"female", 2, "Girl 2 - Jessica", 2, 2, 18},
    {"female", 3, "Girl 3 - Rachel", 3, 3, 18},     {"female", 4, "Girl 4 - Alice", 4, 4, 18},
    {"female", 5, "Girl 5 - Annie", 5, 5, 18},      {"female", 6, "Girl 6 - Samantha", 6, 6, 17, 2, 1},
    {"male", 1, "Boy 1 - Travis", 7, 1, 18},        {"male", 2, "Boy 2 - Remy", 8, 2, 18},
    {"male", 3, "Boy 3 - Blake", 9, 3, 18},         {"male", 4, "Boy 4 - Liam", 10, 10, 18},
    {"male", 5, "Boy 5 - Harvey", 11, 5, 18},       {"male", 6, "Boy 6 - Joshua", 12, 7, 12, 1, 2},
    {"male", 7, "Boy 7 - Julian", 13, 8, 13, 1, 3}, {"male", 8, "Boy 8 - Nicholas", 14, 9, 14, 1, 4},
    {"male", 9, "Boy 9 - Levi", 15, 4, 15, 1, 5},   {"male", 10, "Boy 10 - David", 16, 11, 16, 1, 6},
};

TEST_F(Characters, EachCharacterShowsItsScreensAndScenes) {
  for (const RosterRow& row : roster) {
    SCOPED_TRACE(row.name);
    const bool chat = row.chatScene != 0;
    const bool female = std::string(row.sex) == "female";
    DateCharacter& c = openCharacter(row.sex, row.number);

    // The description screen: meet enabled, date locked, the chat button only for a chat character.
    EXPECT_EQ(lastEvent(), std::string("Start ") + row.name);
    EXPECT_TRUE(GameCore::introScr);
    EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
    EXPECT_EQ(c._charImg->currentFrame(), row.image);
    EXPECT_TRUE(inSelection(c._charImg));
    EXPECT_EQ(descriptionButton("_meetBtn").currentFrame(), 1);
    EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 2);
    EXPECT_EQ(descriptionButton("_chatBtn").visible(), chat);
    if (chat) {
      EXPECT_EQ(descriptionButton("_chatBtn").currentFrame(), 2);
    }

    // Meet: the instruction screen with the welcome text, then the scene on its tap.
    tap("_meetBtn");
    EXPECT_EQ(lastEvent(), std::string("Meet ") + row.name);
    EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
    ASSERT_TRUE(inSelection(GameCore::_instScreen));
    EXPECT_EQ(GameCore::_instScreen->currentFrame(), row.image);
    EXPECT_EQ(
        GameCore::_instScreen->childAs<platform::TextField>("_welcomeTxt")->text(),
        std::string("Hello Robin, Are you ready to be the ") + (female ? "King" : "Queen") + " of Flirting?");
    tap("_welcomeTxt");
    EXPECT_FALSE(inSelection(GameCore::_instScreen));
    EXPECT_EQ(c._instr, nullptr);
    ASSERT_EQ(c._bckGrnd, GameCore::_ingameBg);
    EXPECT_TRUE(inSelection(c._bckGrnd));
    EXPECT_EQ(c._bckGrnd->currentFrame(), row.meetScene);
    EXPECT_EQ(c._bckGrnd->childAs<platform::Clip>("scene")->currentFrame(), row.meetScene);
    EXPECT_EQ(c._charGender, row.sex);
    EXPECT_EQ(c._charNumber, std::to_string(row.number));
    EXPECT_EQ(c._traceLevel, 1);
    EXPECT_EQ(c._target, 2);
    EXPECT_TRUE(GameCore::_pauseBtn->visible());
    EXPECT_EQ(GameCore::pauseBgScr, row.meetScene);

    // Leaving the level, then the date as the level-won screen's date-now starts it.
    c.replayGame();
    EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
    EXPECT_FALSE(inSelection(GameCore::_ingameBg));
    EXPECT_EQ(c._bckGrnd, nullptr);
    selection().onTryAgainDate();
    EXPECT_EQ(c._bckGrnd->currentFrame(), row.dateScene);
    EXPECT_EQ(c._bckGrnd->childAs<platform::Clip>("scene")->currentFrame(), row.dateScene);
    EXPECT_EQ(c._traceLevel, 3);
    EXPECT_EQ(c._target, 8);
    EXPECT_EQ(GameCore::pauseBgScr, row.dateScene);
    c.replayGame();

    // The chat on a chat background of its own.
    selection().onTryAgainChat();
    if (chat) {
      ASSERT_NE(c._bckGrnd, nullptr);
      EXPECT_NE(c._bckGrnd, GameCore::_ingameBg);
      EXPECT_TRUE(inSelection(c._bckGrnd));
      EXPECT_EQ(c._bckGrnd->childAs<platform::Clip>("scene")->currentFrame(), row.chatScene);
      EXPECT_EQ(c._traceLevel, 2);
      EXPECT_EQ(c._target, 5);
      EXPECT_EQ(c._charIconNo, row.icon);
      EXPECT_EQ(GameCore::pauseBgScr, 19);
      EXPECT_FALSE(inSelection(GameCore::_ingameBg));
      c.replayGame();
    } else {
      EXPECT_EQ(c._bckGrnd, nullptr);  // nothing happens
      EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
    }
    tap("_backBtn");
  }
}

TEST_F(Characters, EveryChatStartMakesANewChatBackground) {
  DateCharacter& c = openCharacter("male", 9);
  selection().onTryAgainChat();
  const auto first = c._bckGrnd;
  c.replayGame();
  selection().onTryAgainChat();
  EXPECT_NE(c._bckGrnd, first);
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(Characters, LockedButtonsDoNothingAndStoredLevelsEnableThem) {
  DateCharacter& locked = openCharacter("male", 9);
  tapDirect(descriptionButton("_chatBtn"));
  tapDirect(descriptionButton("_dateBtn"));
  EXPECT_EQ(locked._bckGrnd, nullptr);
  EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  tap("_backBtn");

  // Each button follows its own entry alone.
  data().set("maleCharacter9Stats", bools({true, true, false}));
  openCharacter("male", 9);
  EXPECT_EQ(descriptionButton("_chatBtn").currentFrame(), 1);
  EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 2);
  tap("_backBtn");
  data().set("maleCharacter9Stats", bools({true, false, true}));
  openCharacter("male", 9);
  EXPECT_EQ(descriptionButton("_chatBtn").currentFrame(), 2);
  EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 1);
  tap("_backBtn");

  // A meet-and-date character's stored date starts at once, without the instruction screen.
  data().set("femaleCharacter4Stats", bools({true, false, true}));
  DateCharacter& alice = openCharacter("female", 4);
  tap("_dateBtn");
  EXPECT_FALSE(inSelection(GameCore::_instScreen));
  EXPECT_EQ(alice._traceLevel, 3);
  EXPECT_EQ(alice._bckGrnd->currentFrame(), 18);
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
}

TEST_F(Characters, TheBackButtonAnswersOneTap) {
  DateCharacter& c = openCharacter("female", 2);
  int raised = 0;
  c.addListener(GameEvent::GAME_BACK, [&](platform::Event&) { ++raised; });
  auto back = c._charImg->child("_backBtn");
  tapDirect(*back);
  tapDirect(*back);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(selection().numChildren(), 0u);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
}

TEST_F(Characters, ReplayDescrOnAClosedScreenOnlySetsTheState) {
  DateCharacter& c = openCharacter("female", 2);
  tap("_meetBtn");
  c.replayDescr();  // the instruction screen still lies in the container
  EXPECT_EQ(c._charImg, nullptr);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  c.replayGame();
  c.replayDescr();
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  EXPECT_EQ(selection().numChildren(), 0u);
}

TEST_F(Characters, TheSharedInstructionScreenFollowsEachMeet) {
  openCharacter("female", 4);
  tap("_meetBtn");
  selection().replayGame();
  tap("_backBtn");
  GameCore::_playerName = "Sam";
  DateCharacter& c = openCharacter("male", 3);
  tap("_meetBtn");
  EXPECT_EQ(GameCore::_instScreen->currentFrame(), 9);
  EXPECT_EQ(GameCore::_instScreen->childAs<platform::TextField>("_welcomeTxt")->text(),
            "Hello Sam, Are you ready to be the Queen of Flirting?");
  // The girl's handler went with her: one tap starts this boy's meet once.
  tap("_welcomeTxt");
  EXPECT_EQ(c._bckGrnd->currentFrame(), 3);
  EXPECT_FALSE(GameCore::_instScreen->hasListener(platform::Event::TAP));
}

TEST_F(Characters, ASecondMeetOfTheSameCharacterSendsNoMeetEvent) {
  openCharacter("female", 4);
  markEvents();
  tap("_meetBtn");
  selection().replayGame();
  selection().onTryAgainMeet();
  const auto events = newEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Meet Girl 4 - Alice");
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
}

// ---- Source flags ----

enum class Start { Meet, Chat, Date };

struct SourceRow {
  const char* sex;
  int number;
  Start start;
  bool intro, meet, chat;  // the flags before the start
  const char* event;       // nullptr: no event
  const char* source;      // the Source parameter, nullptr: none
  bool introAfter, meetAfter, chatAfter;
};

const SourceRow sources[] = {
    // Meet-and-date: the meet looks at introScr alone; the date at introScr, then meetScr.
    {"female", 4, Start::Meet, true, true, true, "Meet Girl 4 - Alice", nullptr, false, true, true},
    {"female", 4, Start::Meet, false, true, true, nullptr, nullptr, false, true, true},
    {"female", 4, Start::Date, true, true, true, "Date Girl 4 - Alice", "Character Intro Screen", false, true,
     true},
    {"female", 4, Start::Date, false, true, true, "Date Girl 4 - Alice", "Meet Win Screen", false, false,
     true},
    {"female", 4, Start::Date, false, false, true, nullptr, nullptr, false, false, true},
    // Chat characters: the chat at introScr, then meetScr; the date at introScr, then chatScr.
    {"male", 9, Start::Chat, true, true, true, "Chat Boy 9 - Levi", "Character Intro Screen", false, true,
     true},
    {"male", 9, Start::Chat, false, true, true, "Chat Boy 9 - Levi", "Meet Win Screen", false, false, true},
    {"male", 9, Start::Chat, false, false, true, nullptr, nullptr, false, false, true},
    {"male", 9, Start::Date, true, true, true, "Date Boy 9 - Levi", "Character Intro Screen", false, true,
     true},
    {"male", 9, Start::Date, false, true, true, "Date Boy 9 - Levi", "Chat  Win Screen", false, true, false},
    {"male", 9, Start::Date, false, true, false, nullptr, nullptr, false, true, false},
    {"male", 6, Start::Date, false, false, true, "Date Boy 6 - Joshua", "Chat  Win Screen", false, false,
     false},
    {"male", 10, Start::Date, false, false, true, "Date Boy 10 - David", "Chat Win Screen", false, false,
     false},
    {"female", 6, Start::Date, false, false, true, "Date Girl 6 - Samantha", "Chat Win Screen", false, false,
     false},
    {"female", 6, Start::Meet, true, false, false, "Meet Girl 6 - Samantha", nullptr, false, false, false},
};

TEST_F(Characters, EachStartReportsAndClearsItsFirstSetFlag) {
  for (const SourceRow& row : sources) {
    SCOPED_TRACE(std::string(row.sex) + " " + std::to_string(row.number) + " start " +
                 std::to_string(static_cast<int>(row.start)) + " flags " + std::to_string(row.intro) +
                 std::to_string(row.meet) + std::to_string(row.chat));
    openCharacter(row.sex, row.number);
    GameCore::introScr = row.intro;
    GameCore::meetScr = row.meet;
    GameCore::chatScr = row.chat;
    markEvents();
    switch (row.start) {
      case Start::Meet:
        selection().onTryAgainMeet();
        break;
      case Start::Chat:
        selection().onTryAgainChat();
        break;
      case Start::Date:
        selection().onTryAgainDate();
        break;
    }
    const auto events = newEvents();
    if (row.event) {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, row.event);
      platform::AnalyticsParameters expected;
      if (row.source) expected["Source"] = row.source;
      EXPECT_EQ(events[0].parameters, expected);
    } else {
      EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(GameCore::introScr, row.introAfter);
    EXPECT_EQ(GameCore::meetScr, row.meetAfter);
    EXPECT_EQ(GameCore::chatScr, row.chatAfter);
    selection().replayGame();
    selection().replayDescr();
  }
}

// ---- Level ends ----

TEST_F(Characters, AWonMeetOfAMeetAndDateCharacterUnlocksTheDate) {
  DateCharacter& c = openCharacter("female", 4);
  endLevel(c, End::WonMeet);
  EXPECT_EQ(onDisk("femaleCharacter4Stats"), bools({true, false, true}));
  EXPECT_FALSE(data().has("femaleCharacter4stat"));
  EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 1);
  EXPECT_EQ(levelEndEvent(), "Win Meet Girl 4 - Alice");
  EXPECT_EQ(shownEnd().screen, "levelWin");
  EXPECT_EQ(shownEnd().text, "You two click");
  EXPECT_TRUE(inWinList("female", 4, "meet"));
  EXPECT_TRUE(pauseTaps());
  EXPECT_FALSE(GameCore::viewChatBtn);

  // The flags stay set on the object: a later level end stores the same levels again, and the
  // date button, enabled once, starts one date per tap.
  endLevel(c, End::LostDate);
  EXPECT_EQ(onDisk("femaleCharacter4Stats"), bools({true, false, true}));
  GameCore::introScr = true;
  markEvents();
  tapDirect(descriptionButton("_dateBtn"));  // beneath the level-lost screen: straight to the button
  EXPECT_EQ(newEvents().size(), 1u);
}

TEST_F(Characters, AChatCharacterUnlocksChatThenDate) {
  DateCharacter& c = openCharacter("male", 9);
  endLevel(c, End::WonMeet);
  EXPECT_EQ(onDisk("maleCharacter9Stats"), bools({true, true, false}));
  EXPECT_TRUE(GameCore::viewChatBtn);
  EXPECT_FALSE(GameCore::viewDateBtn);
  EXPECT_EQ(descriptionButton("_chatBtn").currentFrame(), 1);
  EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 2);
  EXPECT_EQ(levelEndEvent(), "Win Meet Boy 9 - Levi");
  EXPECT_EQ(shownEnd().screen, "levelWin");
  EXPECT_FALSE(game.find("dateNow_btn")->visible());  // the date is not unlocked yet

  endLevel(c, End::WonChat);  // through the level-won screen's chat-now button
  EXPECT_EQ(onDisk("maleCharacter9Stats"), bools({true, true, true}));
  EXPECT_TRUE(GameCore::viewDateBtn);
  EXPECT_EQ(descriptionButton("_dateBtn").currentFrame(), 1);
  EXPECT_EQ(levelEndEvent(), "Win Chat Boy 9 - Levi");
  EXPECT_EQ(shownEnd().screen, "levelWin");
  EXPECT_EQ(shownEnd().text, "Typing hearts");
  EXPECT_TRUE(inWinList("male", 9, "chat"));
  EXPECT_TRUE(game.find("dateNow_btn")->visible());
  EXPECT_TRUE(pauseTaps());

  // Enabled twice, the chat button still starts one chat per tap.
  GameCore::introScr = true;
  markEvents();
  tapDirect(descriptionButton("_chatBtn"));  // beneath the level-won screen: straight to the button
  EXPECT_EQ(newEvents().size(), 1u);
  EXPECT_EQ(selection().numChildren(), 2u);  // the description screen and one chat background

  // A new chat character clears both flags.
  selection().replayGame();
  anotherDate();
  openCharacter("male", 7);
  EXPECT_FALSE(GameCore::viewChatBtn);
  EXPECT_FALSE(GameCore::viewDateBtn);
}

struct LostRow {
  const char* sex;
  int number;
  End end;
  int level;
  const char* event;
  bool pauseTapsAfter;  // false: left as the engine set them
};

const LostRow lost[] = {
    {"female", 4, End::LostMeet, 1, "Lose Meet Girl 4 - Alice", true},
    {"female", 4, End::LostDate, 3, "Lose Date Girl 4 - Alice", true},
    {"male", 8, End::LostChat, 2, "Lose Chat Boy 8 - Nicholas", true},
};

TEST_F(Characters, ALostLevelStoresMarkTwoAndAsksForTheLostScreen) {
  for (const LostRow& row : lost) {
    SCOPED_TRACE(row.event);
    DateCharacter& c = openCharacter(row.sex, row.number);
    endLevel(c, row.end);
    const std::string key = std::string(row.sex) + "Character" + std::to_string(row.number) + "stat";
    EXPECT_EQ(onDisk(key), Value(2));
    EXPECT_EQ(levelEndEvent(), row.event);
    EXPECT_EQ(shownEnd().screen, "levelLose");
    EXPECT_EQ(shownEnd().text, "Maybe another time");
    EXPECT_EQ(game.core().scrLvl, row.level);
    EXPECT_EQ(game.core()._maleFemaleCharNo, std::to_string(row.number));
    EXPECT_EQ(pauseTaps(), row.pauseTapsAfter);
    if (row.end == End::LostMeet) {
      // The try-again of a lost meet shows the instruction screen again.
      tap("btn_tryAgain");
      EXPECT_FALSE(endScreenOnTop());
      EXPECT_TRUE(inSelection(GameCore::_instScreen));
      EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
      selection().replayGame();
      tap("_backBtn");
    } else {
      anotherDate();
    }
  }
}

TEST_F(Characters, TheWonMarkSurvivesALaterLostLevel) {
  DateCharacter& c = openCharacter("female", 4);
  endLevel(c, End::WonDate);
  EXPECT_EQ(onDisk("wonLevel").at(13), Value(true));
  EXPECT_EQ(onDisk("femaleCharacter4stat"), Value(4));
  EXPECT_EQ(GameObj::_wonLevel.at(13), Value(true));
  EXPECT_EQ(levelEndEvent(), "Win Date Girl 4 - Alice");
  EXPECT_EQ(shownEnd().screen, "gameWin");
  EXPECT_EQ(shownEnd().text, "A perfect night");
  EXPECT_TRUE(inWinList("female", 4, "date"));
  EXPECT_TRUE(pauseTaps());

  // The game-won screen offers another date: she is chosen again and loses the date.
  anotherDate();
  DateCharacter& again = openCharacter("female", 4);
  EXPECT_EQ(mark("_female4"), 4);
  endLevel(again, End::LostDate);
  EXPECT_EQ(data().get("femaleCharacter4stat"), Value(4));
  EXPECT_EQ(onDisk("femaleCharacter4stat"), Value(2));  // storage holds 2 until the next flush
  anotherDate();
  EXPECT_EQ(mark("_female4"), 4);
  tap("flirtBtn");  // the switch of sex flushes the main store
  EXPECT_EQ(onDisk("femaleCharacter4stat"), Value(4));
}

struct WonRow {
  const char* sex;
  int number;
  End end;
  const char* event;
  int wonIndex;  // -1: no date won
  int mark;
};

const WonRow won[] = {
    {"male", 4, End::WonMeet, "Win Meet Boy 4 - Liam ", -1, 0},
    {"male", 5, End::WonMeet, "Win Meet Boy 5 - Harvey ", -1, 0},
    {"male", 3, End::WonMeet, "Win Meet Boy 3 - Blake", -1, 0},
    {"male", 6, End::WonMeet, "Win Meet Boy 6 - Joshua", -1, 0},
    {"male", 1, End::WonDate, "Win Date Boy 1 - Travis", 0, 3},
    {"male", 10, End::WonDate, "Win Date Boy 10 - David", 9, 3},
    {"female", 1, End::WonDate, "Win Date Girl 1 - Eva", 10, 4},
    {"female", 6, End::WonDate, "Win Date Girl 6 - Samantha", 15, 4},
};

TEST_F(Characters, WonLevelsSendTheirEventsAndMarkTheirEntry) {
  for (const WonRow& row : won) {
    SCOPED_TRACE(row.event);
    DateCharacter& c = openCharacter(row.sex, row.number);
    endLevel(c, row.end);
    EXPECT_EQ(levelEndEvent(), row.event);
    const std::string key = std::string(row.sex) + "Character" + std::to_string(row.number) + "stat";
    if (row.wonIndex < 0) {
      EXPECT_FALSE(data().has(key));
    } else {
      EXPECT_EQ(onDisk("wonLevel").at(static_cast<std::size_t>(row.wonIndex)), Value(true));
      EXPECT_EQ(onDisk(key), Value(row.mark));
    }
    anotherDate();
  }
  // Only the four won dates are in the array.
  int wonCount = 0;
  for (std::size_t i = 0; i < 16; ++i) wonCount += onDisk("wonLevel").at(i) == Value(true);
  EXPECT_EQ(wonCount, 4);
}

// ---- A broken saved state ----

struct BrokenRow {
  const char* what;
  const char* key;
  Value stored;
  std::optional<Value> wonLevelAfter;  // what the game reads, when it is the array in question
};

TEST(CharactersSavedState, ABrokenStoreIsReadSoundlyWithOneLogLine) {
  std::vector<BrokenRow> rows = {
      {"wonLevel missing", "wonLevel", Value(), Value::array(16, false)},
      {"wonLevel a text", "wonLevel", Value("yes"), Value::array(16, false)},
      {"wonLevel short, with a number", "wonLevel", Value::arrayOf({true, 1, false}), std::nullopt},
      {"levelCompleted an object", "levelCompleted", Value::object(), std::nullopt},
      {"unlocked levels a text", "femaleCharacter4Stats", Value("all"), std::nullopt},
      {"unlocked levels with a text inside", "femaleCharacter4Stats", Value::arrayOf({true, "x", true}),
       std::nullopt},
      {"status mark beyond the four frames", "femaleCharacter4stat", Value(9), std::nullopt},
  };
  for (const BrokenRow& row : rows) {
    SCOPED_TRACE(row.what);
    test::GameHarness game;
    game.boot();
    platform::Value d = game.store("coravelle_2").data();
    d.set("playerName", "Robin");
    d.set("gender", 2);
    d.set("alreadyPlayed", true);
    d.set("previouslyViewed", true);
    if (row.stored.isNull())
      d.remove(row.key);
    else
      d.set(row.key, row.stored);
    game.store("coravelle_2").flush();

    LogCapture log;
    ASSERT_NO_THROW({
      game.relaunch();
      game.advance(4500);
      game.tap("playBtn");
    });
    ASSERT_TRUE(GameObj::_wonLevel.isArray());
    EXPECT_EQ(GameObj::_wonLevel.size(), 16u);
    EXPECT_EQ(GameObj::_levelCompleted.size(), 10u);
    EXPECT_TRUE(GameObj::_wonLevel.sameAs(GameCore::sharedObjectData->data().get("wonLevel")));
    if (row.wonLevelAfter) {
      EXPECT_EQ(GameObj::_wonLevel, *row.wonLevelAfter);
    }
    if (std::string(row.what) == "wonLevel short, with a number") {
      EXPECT_EQ(GameObj::_wonLevel.at(0), Value(true));
      EXPECT_EQ(GameObj::_wonLevel.at(1), Value(false));
    }

    // Girl 4 opens and wins her date.
    ASSERT_NO_THROW({
      game.tap("_CharSel/_female4");
      auto& alice = dynamic_cast<DateCharacter&>(*game.core()._charSel->currentCharacter());
      if (std::string(row.key) == "femaleCharacter4Stats") {
        // What could be read is kept: the date entry of [true, "x", true].
        const bool dateKept = row.stored.isArray();
        EXPECT_EQ(alice._charStats[2], dateKept);
      }
      alice._traceLevel = 4;
      alice._score = alice._target = 8;
      alice.updateStatus();
    });
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(game.storedOnDisk("coravelle_2", "wonLevel").at(13), Value(true));
    EXPECT_EQ(game.storedOnDisk("coravelle_2", "femaleCharacter4stat"), Value(4));
  }
}

}  // namespace
}  // namespace coravelle
