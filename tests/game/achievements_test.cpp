// Achievements: the table of unlocked flags in its store, sign-in and sign-out, unlocks sent at
// once or at the next sign-in, and the service's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievement/AchievementEvent.hpp"
#include "achievement/AchievementManager.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;
using Ids = std::vector<std::string>;

AchievementManager& manager() {
  return AchievementManager::getInstance();
}

// Reads the flag back from the store and not from the manager's own table, so it shows that an
// unlock was written. An entry is laid out as name, flag, id, which makes at(1) the flag.
platform::Value storedFlag(GameHarness& game, std::size_t entry) {
  return game.store("achievements").data().get("_achievementArr").at(entry).at(1);
}

TEST(Achievements, AFirstStartWritesTheDefaultTable) {
  GameHarness game;
  game.boot();
  const platform::Value table = game.store("achievements").data().get("_achievementArr");
  ASSERT_EQ(table.size(), 11u);
  // The table starts with an empty text, so achievements count from 1 and 11 elements hold ten of
  // them. The numbers passed to unlock are these positions.
  EXPECT_EQ(table.at(0), platform::Value(""));
  EXPECT_EQ(table.at(1),
            platform::Value::arrayOf({"CV_FIRST_MEET", false, AchievementManager::CV_FIRST_MEET}));
  EXPECT_EQ(table.at(10),
            platform::Value::arrayOf({"CV_DATE_10_BOYS", false, AchievementManager::CV_DATE_10_BOYS}));
  EXPECT_EQ(AchievementManager::CV_DATE_10_BOYS.size(), 18u);  // from the settings
}

TEST(Achievements, AnUnlockWhileSignedOutIsKeptAndSentAtTheFirstSignInOfALaterRun) {
  GameHarness game;
  // This has to be set before the boot, because the start-up sign-in it makes fail begins there.
  game.host().gameService().steerSignInFails(true);
  game.boot();
  game.advance(1000);  // the start-up sign-in has failed
  ASSERT_FALSE(AchievementManager::_achInitSuccess);
  manager().unlock(AchievementManager::CV_FIRST_MEET, 1);
  EXPECT_TRUE(game.host().gameService().unlockRequests().empty());
  EXPECT_EQ(storedFlag(game, 1), platform::Value(true));

  game.relaunch();  // this time the start-up sign-in succeeds
  // Checked before the clock moves on: the flag is back in the table while the sign-in is still
  // under way, and the unlock goes out only after that.
  EXPECT_EQ(AchievementManager::_achievementArr.at(1).at(1), platform::Value(true));
  game.advance(1000);
  ASSERT_TRUE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(game.host().gameService().unlockRequests(), Ids{AchievementManager::CV_FIRST_MEET});
}

TEST(Achievements, UnlocksGoOutOnceWhileSignedInAndAgainAtEverySignIn) {
  GameHarness game;
  game.boot();
  game.advance(1000);
  ASSERT_TRUE(AchievementManager::_achInitSuccess);
  auto& service = game.host().gameService();
  const std::string& chat = AchievementManager::CV_FIRST_CHAT;
  const std::string& date = AchievementManager::CV_FIRST_DATE;

  manager().unlock(chat, 2);
  manager().unlock(chat, 2);  // flagged already: nothing more goes to the service
  game.advance(500);
  EXPECT_EQ(service.unlockRequests(), Ids{chat});
  EXPECT_TRUE(service.isUnlocked(chat));

  int signOuts = 0;
  // Kept for the removal at the end: the listener holds a reference to the local signOuts, which
  // is gone once the test returns.
  const auto heard =
      manager().addListener(AchievementEvent::ACH_SIGN_OUT, [&](platform::Event&) { ++signOuts; });
  manager().signOut();
  game.advance(500);
  EXPECT_EQ(signOuts, 1);
  EXPECT_FALSE(AchievementManager::_achInitSuccess);
  manager().unlock(date, 3);  // signed out: only recorded
  EXPECT_EQ(storedFlag(game, 3), platform::Value(true));
  EXPECT_EQ(service.unlockRequests(), Ids{chat});

  manager().signIn();
  game.advance(1000);
  ASSERT_TRUE(AchievementManager::_achInitSuccess);
  // The first chat is the unlock made while signed in, the second is its repeat at the new
  // sign-in. The date was only recorded while signed out, so it goes out once.
  EXPECT_EQ(service.unlockRequests(), (Ids{chat, chat, date}));  // every flagged one, in table order
  manager().removeListener(heard);
}

TEST(Achievements, TheListAskedForWhileSignedOutSignsInAndOpensOnSuccess) {
  GameHarness game;
  game.host().gameService().steerSignInFails(true);
  game.boot();
  game.advance(4500);  // the intro, its sign-in button still on offer
  auto& service = game.host().gameService();
  ASSERT_FALSE(AchievementManager::_achInitSuccess);
  ASSERT_TRUE(game.find("sign_btn")->visible());

  service.steerSignInFails(false);
  manager().showAchievement();
  // Nothing opens yet. The wish is kept in showAchievementAfterInit, which the sign-in's success
  // uses up, so the last check finds it false and a later sign-in would not open the list again.
  EXPECT_EQ(service.viewsOpened(), 0);
  game.advance(1000);
  EXPECT_TRUE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(service.viewsOpened(), 1);
  EXPECT_FALSE(game.find("sign_btn")->visible());  // the intro heard the success
  EXPECT_FALSE(manager().showAchievementAfterInit);
}

}  // namespace
}  // namespace coravelle
