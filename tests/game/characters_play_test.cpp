// Whole levels of the date characters played through the conversation engine and on to the end
// screen the level asks for. Each plays as a player would: the character's bubble tapped on, the right (or a
// wrong) reply picked by its text, the rectify step answered, the end popup played out.
#include <gtest/gtest.h>

#include <string>

#include "DateFixture.hpp"
#include "platform/display/TextField.hpp"

namespace coravelle {
namespace {

using platform::Value;

class CharactersPlay : public test::DateFixture {
 protected:
  std::string endText() {
    auto top = endScreenOnTop();
    if (!top) return {};
    const char* field = top == game.core()._levelLoseScreen ? "lose_text" : "win_text";
    return top->childAs<platform::TextField>(field)->text();
  }
  void startMeet(DateCharacter&) { DateFixture::startMeet(); }
  Value onDisk(const std::string& key) { return game.storedOnDisk("coravelle_2", key); }
};

TEST_F(CharactersPlay, AWonMeetUnlocksTheDateAndAsksForTheLevelWonScreen) {
  DateCharacter& alice = openCharacter("female", 4);
  startMeet(alice);
  ASSERT_NE(GameCore::character, nullptr);
  EXPECT_EQ(GameCore::character->parent(), alice._bckGrnd.get());  // the conversation picture
  EXPECT_EQ(GameCore::character->currentFrame(), 4);
  play(alice, 5);
  EXPECT_EQ(alice._traceLevel, 2);
  EXPECT_EQ(onDisk("femaleCharacter4Stats"), Value::arrayOf({true, false, true}));
  EXPECT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  // The meet's win text, its level recorded in the win list under girl 4.
  EXPECT_FALSE(endText().empty());
  EXPECT_EQ(endText().find("__"), std::string::npos);
  EXPECT_TRUE(GameCore::winListSO->data().get("female").at(3).get("meet").truthy());
  EXPECT_EQ(levelEndEvent(), "Win Meet Girl 4 - Alice");
  EXPECT_TRUE(GameCore::_pauseBtn->tapEnabled());
  EXPECT_EQ(alice._bckGrnd, nullptr);
}

TEST_F(CharactersPlay, ALostMeetStoresMarkTwoAndTheTryAgainShowsTheInstructionScreen) {
  DateCharacter& alice = openCharacter("female", 4);
  startMeet(alice);
  play(alice, 1);
  EXPECT_EQ(onDisk("femaleCharacter4stat"), Value(2));
  EXPECT_EQ(endScreenOnTop(), game.core()._levelLoseScreen);
  EXPECT_EQ(game.core().scrLvl, 1);
  EXPECT_EQ(game.core()._maleFemaleCharNo, "4");
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
}

TEST_F(CharactersPlay, AChatCharacterPlaysMeetChatAndDateToTheWonMark) {
  DateCharacter& levi = openCharacter("male", 9);
  startMeet(levi);
  EXPECT_EQ(GameCore::_ingameBg->childAs<platform::Clip>("scene")->currentFrame(), 4);
  play(levi, 5);
  EXPECT_TRUE(GameCore::viewChatBtn);
  tap("chatNow_btn");
  EXPECT_EQ(GameCore::pauseBgScr, 19);
  play(levi, 7);
  EXPECT_EQ(onDisk("maleCharacter9Stats"), Value::arrayOf({true, true, true}));
  EXPECT_EQ(levelEndEvent(), "Win Chat Boy 9 - Levi");
  tap("dateNow_btn");
  EXPECT_EQ(GameCore::pauseBgScr, 15);
  play(levi, 10);
  EXPECT_EQ(levi._traceLevel, 4);
  EXPECT_EQ(endScreenOnTop(), game.core()._gameWinScreen);
  EXPECT_EQ(onDisk("wonLevel").at(8), Value(true));
  EXPECT_EQ(onDisk("maleCharacter9stat"), Value(3));
}

TEST_F(CharactersPlay, ALostDateLeavesThePauseTapsAsTheEngineSetThem) {
  data().set("femaleCharacter2Stats", Value::arrayOf({true, false, true}));
  DateCharacter& jessica = openCharacter("female", 2);
  tap("_dateBtn");
  play(jessica, 2);
  EXPECT_EQ(endScreenOnTop(), game.core()._levelLoseScreen);
  EXPECT_EQ(game.core().scrLvl, 3);
  EXPECT_TRUE(GameCore::_pauseBtn->tapEnabled());
  EXPECT_EQ(onDisk("femaleCharacter2stat"), Value(2));
}

TEST_F(CharactersPlay, Boy4MeetsOnSceneTenAndHisWonMeetEventEndsInABlank) {
  DateCharacter& liam = openCharacter("male", 4);
  startMeet(liam);
  EXPECT_EQ(GameCore::pauseBgScr, 10);
  ASSERT_NE(GameCore::character, nullptr);
  EXPECT_EQ(GameCore::character->currentFrame(), 10);
  play(liam, 5);
  EXPECT_EQ(levelEndEvent(), "Win Meet Boy 4 - Liam ");
}

}  // namespace
}  // namespace coravelle
