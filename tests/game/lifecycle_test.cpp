// Leaving the game and coming back: analytics, and the sound faded out and back in.
#include <gtest/gtest.h>

#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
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

}  // namespace
}  // namespace coravelle
