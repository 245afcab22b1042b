// Leaving the game and coming back: analytics, and the sound faded out and back in; and the
// end of the game.
#include <gtest/gtest.h>

#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    game.boot();
    game.advance(4500);  // the intro and its music
  }
  double musicVolume() {
    auto& sounds = SoundManager::callBack().inGameSound;
    return sounds.empty() || !sounds.front()->channel() ? -1 : sounds.front()->channel()->volume();
  }
  GameHarness game;
};

TEST_F(Lifecycle, DeactivationFadesTheSoundOutAndActivationBringsItBack) {
  game.app().setActive(true);
  game.settle();
  const int starts = game.host().analytics().startCount();
  game.app().setActive(false);
  game.settle();
  EXPECT_EQ(game.host().analytics().stopCount(), 1);
  EXPECT_TRUE(SoundManager::muteStatus);
  EXPECT_TRUE(GameCore::pauseMuteStatus);
  game.advance(2100);
  EXPECT_DOUBLE_EQ(musicVolume(), 0);

  game.app().setActive(true);
  game.settle();
  EXPECT_EQ(game.host().analytics().startCount(), starts + 1);
  EXPECT_FALSE(SoundManager::muteStatus);
  EXPECT_FALSE(GameCore::pauseMuteStatus);
  game.advance(2100);
  EXPECT_DOUBLE_EQ(musicVolume(), 1);
}

TEST_F(Lifecycle, SoundMutedByThePlayerStaysMutedAfterComingBack) {
  game.tap("sound_btn");
  ASSERT_TRUE(SoundManager::muteStatus);
  game.app().setActive(false);
  game.settle();
  EXPECT_FALSE(GameCore::pauseMuteStatus);
  game.app().setActive(true);
  game.settle();
  game.advance(2100);
  EXPECT_TRUE(SoundManager::muteStatus);
  EXPECT_DOUBLE_EQ(musicVolume(), 0);
}

TEST(GameEnd, LeavesNothingOnTheStageAndNothingDueOnTheRunningApplication) {
  // Ended while the preloader shows (its end is still due) and once the intro shows (the pause
  // button lies on the stage itself).
  for (const double playedMs : {1000.0, 4500.0}) {
    SCOPED_TRACE(playedMs);
    GameHarness game;
    game.boot();
    game.advance(playedMs);
    game.endGame();
    EXPECT_EQ(game.stage().numChildren(), 0u);
    game.advance(5000);  // past the preloader's end: nothing of the game may run
    EXPECT_EQ(game.stage().numChildren(), 0u);
    EXPECT_EQ(GameCore::instance(), nullptr);
  }
}

}  // namespace
}  // namespace coravelle
