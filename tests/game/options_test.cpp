// The options overlay: its refresh at each showing after a close, its seven buttons, and the
// sign-in button following the service's results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievement/AchievementManager.hpp"
#include "assets/SoundManager.hpp"
#include "game/LocalNetwork.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/GameCore.hpp"
#include "main/OptionScreen.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/RecordingAchievementsViewPresenter.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;
using test::LocalNetwork;

// A game on the intro screen, signed out of the game service, with the overlay at hand.
class Options : public ::testing::Test {
 protected:
  explicit Options(bool online = false)
      : online_(online), game(online ? network.options() : GameHarness::Options{}) {}
  void SetUp() override {
    game.host().gameService().steerSignInFails(true);  // start-up's sign-in fails: signed out
    if (online_)
      LocalNetwork::bootOnline(game);
    else
      game.boot();
    game.advance(4500);
  }
  void open() {
    game.core().openOptionScreen();
    game.settle();
  }
  platform::Clip& button(const char* name) {
    return *game.core()._optionScreen->childAs<platform::Clip>(name);
  }
  bool overlayShown() { return game.core()._optionScreen && game.core()._optionScreen->stage(); }
  std::vector<std::string> eventsSince(std::size_t count) {
    const auto events = game.analyticsEvents();
    return {events.begin() + static_cast<long>(count), events.end()};
  }

  bool online_;
  LocalNetwork network;
  GameHarness game;
};

class OptionsOnline : public Options {
 protected:
  OptionsOnline() : Options(true) {}
};

TEST_F(Options, OpensOnTopOfTheStageWithoutTheNetworkAndShowsTheStates) {
  open();
  ASSERT_TRUE(overlayShown());
  EXPECT_EQ(game.stage().children().back(), game.core()._optionScreen);  // above every screen
  EXPECT_EQ(button("sign_btn").currentFrame(), 1);
  EXPECT_EQ(button("snd_btn").currentFrame(), 1);
  EXPECT_TRUE(game.alerts().requests().empty());
}

TEST_F(Options, WhileMutedTheSoundButtonShowsItAndATapUnmutes) {
  game.tap("sound_btn");  // muted on the intro
  ASSERT_TRUE(SoundManager::muteStatus);
  open();
  EXPECT_EQ(button("snd_btn").currentFrame(), 2);
  const auto before = game.analyticsEvents().size();
  game.tap("snd_btn");
  EXPECT_FALSE(SoundManager::muteStatus);
  EXPECT_EQ(button("snd_btn").currentFrame(), 1);
  game.tap("snd_btn");
  EXPECT_TRUE(SoundManager::muteStatus);
  EXPECT_EQ(button("snd_btn").currentFrame(), 2);
  EXPECT_EQ(eventsSince(before), (std::vector<std::string>{"Sound On", "Sound Off"}));
}

TEST_F(Options, BackClosesItAndTheNextShowingRefreshesTheButtons) {
  open();
  game.tap("back_btn");
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(game.exists("playBtn"));  // the intro beneath stays

  SoundManager::callBack().muteAllMusic();  // changed while the overlay is away
  open();
  EXPECT_EQ(button("snd_btn").currentFrame(), 2);
  // Its taps are hooked once again, not twice: one tap is one change.
  const auto before = game.analyticsEvents().size();
  game.tap("snd_btn");
  EXPECT_EQ(eventsSince(before), std::vector<std::string>{"Sound On"});
}

TEST_F(Options, OfflineTheNetworkButtonsShowTheAlertAndSignInIsNotAsked) {
  open();
  const int signIns = game.host().gameService().signInRequests();
  for (const char* name : {"sign_btn", "ach_btn", "vip_btn", "mg_btn", "rateus_btn"}) game.tap(name);
  EXPECT_EQ(game.alerts().requests().size(), 5u);
  game.advance(2000);
  EXPECT_EQ(game.host().gameService().signInRequests(), signIns);
  EXPECT_FALSE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(button("sign_btn").currentFrame(), 1);
  EXPECT_FALSE(game.core()._feedback);
  EXPECT_TRUE(game.opener().opened().empty());
}

TEST_F(OptionsOnline, SignInAndOutFollowTheServicesResults) {
  open();
  game.host().gameService().steerSignInFails(false);
  game.tap("sign_btn");
  EXPECT_EQ(button("sign_btn").currentFrame(), 1);  // the answer comes later
  game.advance(2000);
  EXPECT_TRUE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(button("sign_btn").currentFrame(), 2);

  GameCore::netConnectionAvailable = false;  // signing out needs no network
  game.tap("sign_btn");
  game.advance(2000);
  EXPECT_FALSE(AchievementManager::_achInitSuccess);
  EXPECT_EQ(button("sign_btn").currentFrame(), 1);
  EXPECT_TRUE(game.alerts().requests().empty());
}

TEST_F(OptionsOnline, AFailedSignInLeavesTheButtonAndALaterSignInElsewhereIsFollowed) {
  open();
  game.tap("sign_btn");  // the service still refuses
  game.advance(2000);
  EXPECT_EQ(button("sign_btn").currentFrame(), 1);

  game.host().gameService().steerSignInFails(false);
  AchievementManager::getInstance().signIn();  // as the intro's sign-in button does
  game.advance(2000);
  EXPECT_EQ(button("sign_btn").currentFrame(), 2);
}

TEST_F(OptionsOnline, TheOtherButtonsReachTheirLinksTheListAndTheSignUp) {
  open();
  game.tap("mg_btn");
  game.tap("rateus_btn");
  ASSERT_EQ(game.opener().opened().size(), 2u);
  EXPECT_TRUE(game.opener().opened()[0].starts_with("https://www.marigoldia.example/?utm_source=game"));
  EXPECT_TRUE(game.opener().opened()[1].starts_with("https://store.coravelle.example/apps/details?id="));

  game.host().gameService().steerSignInFails(false);
  game.tap("ach_btn");  // signs in first, then shows the list
  game.advance(2000);
  auto& view = dynamic_cast<platform::RecordingAchievementsViewPresenter&>(game.host().achievementsView());
  EXPECT_EQ(view.shown().size(), 1u);
  view.close();
  game.settle();

  game.tap("vip_btn");
  ASSERT_TRUE(game.core()._feedback);
  EXPECT_EQ(game.stage().children().back(), game.core()._feedback);  // above the overlay
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(game.alerts().requests().empty());
}

TEST_F(OptionsOnline, TheBackKeyClosesTheSignUpThenTheOverlay) {
  open();
  game.tap("vip_btn");
  const auto before = game.analyticsEvents().size();
  EXPECT_TRUE(game.core().closeOverlayOnBack());
  EXPECT_FALSE(game.core()._feedback->stage());
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(game.core().closeOverlayOnBack());
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(game.core().closeOverlayOnBack());  // the screen state's turn
  EXPECT_TRUE(eventsSince(before).empty());        // no "Popup VIP - Later"

  SoundManager::callBack().muteAllMusic();
  open();  // closed by the back key, it refreshes as after back_btn
  EXPECT_EQ(button("snd_btn").currentFrame(), 2);
}

TEST_F(Options, TheOverlayAndTheSignUpLeaveTheStageWithTheGame) {
  open();
  auto overlay = game.core()._optionScreen;
  game.endGame();
  EXPECT_EQ(overlay->stage(), nullptr);
}

}  // namespace
}  // namespace coravelle
