// Achievements on the store's game service: the table kept in its store, unlocks sent at once
// when signed in and at the next sign-in otherwise, sign-out, and the achievements list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievement/AchievementEvent.hpp"
#include "achievement/AchievementManager.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/RecordingAchievementsViewPresenter.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

class Achievements : public ::testing::Test {
 protected:
  platform::LocalGameService& service() { return game.host().gameService(); }
  AchievementManager& manager() { return AchievementManager::getInstance(); }
  bool flagged(int entry) { return AchievementManager::_achievementArr.at(entry).at(1).truthy(); }
  platform::Value stored() { return game.store("achievements").data().get("_achievementArr"); }
  void signedOutAtStart() {
    service().steerSignInFails(true);
    game.boot();
    game.advance(1000);
    ASSERT_FALSE(AchievementManager::_achInitSuccess);
    service().steerSignInFails(false);
  }

  GameHarness game;
};

TEST_F(Achievements, AFirstStartWritesTheDefaultTableAndSignsIn) {
  game.boot();
  platform::Value table = stored();
  ASSERT_EQ(table.size(), 11u);
  EXPECT_EQ(table.at(0), platform::Value(""));
  EXPECT_EQ(table.at(1),
            platform::Value::arrayOf({"CV_FIRST_MEET", false, AchievementManager::CV_FIRST_MEET}));
  EXPECT_EQ(table.at(10).at(0), platform::Value("CV_DATE_10_BOYS"));
  EXPECT_FALSE(AchievementManager::_achInitSuccess);  // the answer comes later
  game.advance(1000);
  EXPECT_TRUE(AchievementManager::_achInitSuccess);
}

TEST_F(Achievements, AnUnlockWhileSignedOutIsKeptAndSentAtTheNextSignIn) {
  signedOutAtStart();
  manager().unlock(AchievementManager::CV_FIRST_DATE, 3);
  EXPECT_TRUE(flagged(3));
  EXPECT_TRUE(stored().at(3).at(1).truthy());
  EXPECT_TRUE(service().unlockRequests().empty());

  game.relaunch();  // the flag survives; the start-up sign-in sends it
  game.advance(1000);
  EXPECT_TRUE(flagged(3));
  EXPECT_EQ(service().unlockRequests(), std::vector<std::string>{AchievementManager::CV_FIRST_DATE});
}

TEST_F(Achievements, SignedInUnlocksGoOutOnceAndEverySignInSendsThemAgain) {
  game.boot();
  game.advance(1000);
  manager().unlock(AchievementManager::CV_FIRST_MEET, 1);
  manager().unlock(AchievementManager::CV_FIRST_MEET, 1);  // already flagged: only stored again
  game.advance(500);
  EXPECT_EQ(service().unlockRequests(), std::vector<std::string>{AchievementManager::CV_FIRST_MEET});
  EXPECT_EQ(service().unlockedIds(), std::vector<std::string>{AchievementManager::CV_FIRST_MEET});

  manager().signIn();
  game.advance(1000);
  EXPECT_EQ(service().unlockRequests().size(), 2u);
}

TEST_F(Achievements, SignOutClearsTheStateAndTellsItsListeners) {
  game.boot();
  game.advance(1000);
  int signOuts = 0;
  AchievementManager::getInstancePtr()->addListener(AchievementEvent::ACH_SIGN_OUT,
                                                    [&](platform::Event&) { ++signOuts; });
  manager().signOut();
  game.advance(500);
  EXPECT_FALSE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(signOuts, 1);
  manager().unlock(AchievementManager::CV_DATE_3_GIRLS, 7);
  game.advance(500);
  EXPECT_TRUE(service().unlockRequests().empty());
  EXPECT_TRUE(flagged(7));
}

TEST_F(Achievements, TheListAskedForWhileSignedOutOpensAfterASuccessfulSignIn) {
  signedOutAtStart();
  int successes = 0;
  AchievementManager::getInstancePtr()->addListener(AchievementEvent::ACH_INIT_SUCCESS,
                                                    [&](platform::Event&) { ++successes; });
  manager().showAchievement();
  EXPECT_EQ(service().viewsOpened(), 0);
  game.advance(1000);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(service().viewsOpened(), 1);
  auto& view = dynamic_cast<platform::RecordingAchievementsViewPresenter&>(game.host().achievementsView());
  ASSERT_TRUE(view.close());
  game.settle();
  manager().showAchievement();  // signed in now: at once
  EXPECT_EQ(service().viewsOpened(), 2);
}

TEST_F(Achievements, AFailedSignInKeepsTheListRequestForTheNextSuccess) {
  signedOutAtStart();
  service().steerSignInFails(true);
  manager().showAchievement();
  game.advance(1000);
  EXPECT_EQ(service().viewsOpened(), 0);
  service().steerSignInFails(false);
  manager().signIn();
  game.advance(1000);
  EXPECT_EQ(service().viewsOpened(), 1);
}

}  // namespace
}  // namespace coravelle
