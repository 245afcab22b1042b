// The win list "b" as the level-won and game-won screens record it, and the achievement rules
// that run after every record, seen through the unlocks that reach the store's game service.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameObj.hpp"
#include "achievement/AchievementManager.hpp"
#include "main/GameCore.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

class WinList : public ::testing::Test {
 protected:
  // Boots signed in to the game service, past the preloader.
  void start() {
    game.boot();
    game.advance(4500);
    ASSERT_TRUE(AchievementManager::_achInitSuccess);
  }
  platform::LocalGameService& service() { return game.host().gameService(); }
  platform::Value record(const char* list, int index) { return game.store("b").data().get(list).at(index); }

  // A won level as the characters report it: meet and chat on the level-won screen, the date
  // on the game-won screen.
  void win(int gender, int charNo, int level) {
    GameObj::_gender = gender;
    const std::string no = std::to_string(charNo);
    const std::string text = "Well played__" + std::to_string(level);
    if (level == 3)
      game.core().addGameWinScreen(no, text);
    else
      game.core().addLevelWinScreen(no, text);
  }
  // Every level of a character: meet, the chat where it has one, date.
  void winAll(int gender, int charNo) {
    win(gender, charNo, 1);
    const bool chats = gender == GameObj::_male ? charNo >= 6 : charNo == 6;
    if (chats) win(gender, charNo, 2);
    win(gender, charNo, 3);
  }

  // The achievement numbers (1 to 10) of every unlock call of one run of the rules. The flags
  // are forgotten first, so that each call reaches the service, in the order it was made.
  std::vector<int> unlockCalls(const std::function<void()>& run) {
    for (int entry = 1; entry <= AchievementManager::COUNT; ++entry)
      AchievementManager::_achievementArr.at(entry).set(1, false);
    const std::size_t before = service().unlockRequests().size();
    run();
    std::vector<int> entries;
    const auto& requests = service().unlockRequests();
    for (std::size_t i = before; i < requests.size(); ++i) entries.push_back(entryOf(requests[i]));
    return entries;
  }
  static int entryOf(const std::string& id) {
    for (int entry = 1; entry <= AchievementManager::COUNT; ++entry)
      if (AchievementManager::_achievementArr.at(entry).at(2).toText() == id) return entry;
    return 0;
  }

  GameHarness game;
};

TEST_F(WinList, AMeetWonWithGirl4MarksHerRecordAndUnlocksTheFirstMeet) {
  start();
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_female, 4, 1); }), std::vector<int>{1});
  EXPECT_EQ(record("female", 3),
            platform::Value::objectOf({{"meet", true}, {"chat", false}, {"date", false}}));
  EXPECT_EQ(record("female", 2).get("meet"), platform::Value(false));
  EXPECT_EQ(record("male", 3).get("meet"), platform::Value(false));

  // The same meet again changes nothing and meets the rule again.
  const std::string before = game.store("b").data().toJson();
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_female, 4, 1); }), std::vector<int>{1});
  EXPECT_EQ(game.store("b").data().toJson(), before);
}

TEST_F(WinList, TheThirdBoyMetUnlocksMeetingThreeBoys) {
  start();
  win(GameObj::_male, 1, 1);
  win(GameObj::_male, 2, 1);
  win(GameObj::_male, 2, 1);  // a count is of boys, not of wins
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_male, 2, 1); }), std::vector<int>{1});
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_male, 5, 1); }), (std::vector<int>{1, 4}));
  EXPECT_EQ(record("male", 4).get("meet"), platform::Value(true));
}

TEST_F(WinList, GirlSixsChatCountsOnlyForTheFirstChat) {
  start();
  win(GameObj::_female, 6, 1);
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_female, 6, 2); }), (std::vector<int>{1, 2}));
  EXPECT_EQ(record("female", 5),
            platform::Value::objectOf({{"meet", true}, {"chat", true}, {"date", false}}));
}

TEST_F(WinList, AllSixGirlsDatesUnlockTheGirlsAchievementsInTableOrder) {
  start();
  for (int girl = 1; girl <= 5; ++girl) winAll(GameObj::_female, girl);
  win(GameObj::_female, 6, 1);
  win(GameObj::_female, 6, 2);
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_female, 6, 3); }), (std::vector<int>{1, 2, 3, 7, 9}));
  for (int girl = 0; girl < 6; ++girl) EXPECT_EQ(record("female", girl).get("date"), platform::Value(true));
}

TEST_F(WinList, SixGirlsAreTestedBeforeFiveBoys) {
  start();
  for (int boy = 1; boy <= 5; ++boy) winAll(GameObj::_male, boy);
  for (int girl = 1; girl <= 5; ++girl) winAll(GameObj::_female, girl);
  win(GameObj::_female, 6, 1);
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_female, 6, 3); }), (std::vector<int>{1, 3, 4, 6, 7, 9, 8}));
}

TEST_F(WinList, AllTenBoysUnlockEveryBoysAchievement) {
  start();
  for (int boy = 1; boy <= 9; ++boy) winAll(GameObj::_male, boy);
  win(GameObj::_male, 10, 1);
  win(GameObj::_male, 10, 2);
  EXPECT_EQ(unlockCalls([&] { win(GameObj::_male, 10, 3); }), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 10}));
  for (int boy = 0; boy < 10; ++boy) {
    EXPECT_EQ(record("male", boy).get("date"), platform::Value(true)) << boy + 1;
    EXPECT_EQ(record("male", boy).get("chat"), platform::Value(boy >= 5)) << boy + 1;
  }
}

TEST_F(WinList, ANumberOutsideTheListChangesNothingAndTheRulesStillRun) {
  start();
  win(GameObj::_male, 3, 1);
  const std::string before = game.store("b").data().toJson();
  struct Case {
    int gender;
    const char* charNo;
    const char* text;
  };
  const Case cases[] = {
      {GameObj::_male, "0", "x__1"},     {GameObj::_male, "11", "x__1"},
      {GameObj::_female, "7", "x__3"},   {GameObj::_female, "", "x__1"},
      {GameObj::_female, "two", "x__1"}, {GameObj::_male, "3", "x__4"},
      {GameObj::_male, "3", "x__"},      {GameObj::_male, "3", "no mark"},
      {GameObj::_male, "3", "x__ 2"},    {0, "3", "x__2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charNo) + " / " + c.text);
    GameObj::_gender = c.gender;
    EXPECT_EQ(unlockCalls([&] { game.core().addLevelWinScreen(c.charNo, c.text); }), std::vector<int>{1});
    EXPECT_EQ(game.store("b").data().toJson(), before);
  }
}

TEST(WinListStored, AShortStoredListIsUsedAsSavedAndAMissingRecordChangesNothing) {
  GameHarness game;
  // A list saved with fewer records than there are characters.
  auto record = [] { return platform::Value::objectOf({{"meet", false}, {"chat", false}, {"date", false}}); };
  platform::Value stored = game.store("b").data();
  stored.set("male", platform::Value::arrayOf({record(), record(), record()}));
  stored.set("female", platform::Value::arrayOf({record()}));
  game.store("b").flush();
  game.boot();
  game.advance(4500);

  GameObj::_gender = GameObj::_male;
  game.core().addLevelWinScreen("7", "Nice__1");
  game.core().addGameWinScreen("2", "__3");
  GameObj::_gender = GameObj::_female;
  game.core().addGameWinScreen("6", "__3");
  const platform::Value list = game.store("b").data();
  ASSERT_EQ(list.get("male").size(), 3u);
  ASSERT_EQ(list.get("female").size(), 1u);
  EXPECT_EQ(list.get("male").at(1).get("date"), platform::Value(true));
  EXPECT_EQ(list.get("male").at(0).get("meet"), platform::Value(false));
  // The rules ran over what is there: a date with one boy.
  EXPECT_TRUE(AchievementManager::_achievementArr.at(3).at(1).truthy());
  EXPECT_FALSE(AchievementManager::_achievementArr.at(1).at(1).truthy());
}

TEST(WinListSignedOut, AchievementsEarnedSignedOutAreKeptAndSentAtTheNextSignIn) {
  GameHarness game;
  game.host().gameService().steerSignInFails(true);
  game.boot();
  game.advance(4500);
  ASSERT_FALSE(AchievementManager::_achInitSuccess);
  GameObj::_gender = GameObj::_male;
  game.core().addLevelWinScreen("1", "Hi__1");
  game.core().addGameWinScreen("1", "__3");
  game.advance(1000);
  EXPECT_TRUE(game.host().gameService().unlockRequests().empty());

  game.relaunch();  // this time the sign-in at start succeeds
  EXPECT_EQ(game.store("b").data().get("male").at(0),
            platform::Value::objectOf({{"meet", true}, {"chat", false}, {"date", true}}));
  game.advance(1000);
  EXPECT_EQ(game.host().gameService().unlockRequests(),
            (std::vector<std::string>{AchievementManager::CV_FIRST_MEET, AchievementManager::CV_FIRST_DATE}));
}

}  // namespace
}  // namespace coravelle
