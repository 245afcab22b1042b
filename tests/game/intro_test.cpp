// The intro screen and the name-and-sex screen, up to the first save.
#include <gtest/gtest.h>

#include <vector>

#include "GameObj.hpp"
#include "achievement/AchievementManager.hpp"
#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

// Starts each test on the intro screen with its sign-in button still showing. Steering the sign-in
// comes before boot because the start-up attempt is made from there.
class Intro : public ::testing::Test {
 protected:
  void SetUp() override {
    game.host().gameService().steerSignInFails(true);  // the start-up sign-in leaves the button on offer
    game.boot();
    game.advance(4500);
  }
  // Leads to the name-and-sex screen only while the store has no alreadyPlayed mark; with it, Play
  // skips that screen.
  void toNameScreen() { game.tap("playBtn"); }
  // Throws std::bad_cast if the object at the path is no Clip.
  platform::Clip& clip(std::string_view path) { return dynamic_cast<platform::Clip&>(*game.find(path)); }
  // Usable only while the name-and-sex screen is open, since the box belongs to it.
  platform::TextField& nameBox() {
    return dynamic_cast<platform::TextField&>(*game.find("name_mc/_nameBox"));
  }
  bool shown(std::string_view path) { return game.find(path)->visible(); }

  GameHarness game;
};

TEST_F(Intro, ShowsWithTheMenuMusicAndNoScreenState) {
  EXPECT_EQ(GameCore::AndroidStates, "");
  ASSERT_EQ(SoundManager::callBack().inGameSound.size(), 1u);
  EXPECT_EQ(SoundManager::callBack().inGameSound[0]->linkName(), "bg_snd");
  // Frame 1 is the button with sound on, frame 2 muted.
  EXPECT_EQ(clip("sound_btn").currentFrame(), 1);
}

TEST_F(Intro, SoundButtonFollowsTheMuteState) {
  game.tap("sound_btn");
  EXPECT_TRUE(SoundManager::muteStatus);
  EXPECT_EQ(clip("sound_btn").currentFrame(), 2);
  game.tap("sound_btn");
  EXPECT_FALSE(SoundManager::muteStatus);
  EXPECT_EQ(clip("sound_btn").currentFrame(), 1);
  const auto events = game.analyticsEvents();
  // Start-up may have logged events of its own, so just the last two are compared. The size check
  // ends the test before end() - 2 could step in front of the list.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"Sound Off", "Sound On"}));
}

TEST_F(Intro, SignInWithoutNetworkShowsTheNoConnectionAlert) {
  // The harness's probe finds nothing at its address, so the game counts as offline.
  ASSERT_FALSE(GameCore::netConnectionAvailable);
  game.tap("sign_btn");
  ASSERT_EQ(game.alerts().requests().size(), 1u);
  EXPECT_EQ(game.alerts().requests()[0],
            (platform::AlertRequest{
                "Cannot Access Internet", "Please check your internet connection and try again", {"Ok"}}));
  // No sign-in took place, so the button stays on offer.
  EXPECT_TRUE(shown("sign_btn"));
}

TEST_F(Intro, NoAlertWhereTheDeviceOffersNone) {
  game.alerts().setOffered(false);
  game.tap("sign_btn");
  EXPECT_TRUE(game.alerts().requests().empty());
}

// Uses a harness of its own, as the fixture's SetUp makes the start-up sign-in fail.
TEST(IntroSignIn, TheStartUpSignInHidesTheButtonOnceItSucceeds) {
  GameHarness game;
  game.boot();
  game.advance(4500);
  EXPECT_TRUE(AchievementManager::_achInitSuccess);
  EXPECT_FALSE(game.find("sign_btn")->visible());
}

// The sign-in fails at start-up and succeeds on the tap, so the button is there to be tapped and
// its going can be put down to that tap.
TEST(IntroSignIn, SignInWithTheNetworkSignsInAndHidesTheButton) {
  testsupport::LocalHttpServer probe;
  probe.answer("/", testsupport::HttpAnswer(200, ""));
  probe.start();
  GameHarness::Options online;
  // Points the network probe at the local server, whose 200 answer makes the game count as online.
  online.settings = R"({"network": {"probeUrl": ")" + probe.url("/") + R"("}})";
  GameHarness game(online);
  game.host().gameService().steerSignInFails(true);
  game.boot();
  // The probe is a real HTTP exchange, so the test waits for it before reading
  // netConnectionAvailable.
  ASSERT_TRUE(game.app().waitForWeb(5000));
  game.settle();
  ASSERT_TRUE(GameCore::netConnectionAvailable);
  game.advance(4500);
  ASSERT_TRUE(game.find("sign_btn")->visible());

  game.host().gameService().steerSignInFails(false);
  game.tap("sign_btn");
  EXPECT_TRUE(game.find("sign_btn")->visible());  // the answer comes later
  game.advance(1000);
  EXPECT_TRUE(AchievementManager::_achInitSuccess);
  EXPECT_FALSE(game.find("sign_btn")->visible());
  EXPECT_TRUE(game.alerts().requests().empty());
}

TEST_F(Intro, PlayForAFirstTimePlayerOpensTheNameAndSexScreen) {
  toNameScreen();
  EXPECT_EQ(GameCore::AndroidStates, "GENDER_SCR");
  // The core has let go of the intro screen, not merely hidden it.
  EXPECT_FALSE(game.core()._introScreen);
  ASSERT_TRUE(GameCore::_ingameBg);
  EXPECT_FALSE(shown("pleaseName_mc"));
  EXPECT_FALSE(shown("pleaseGender_mc"));
  EXPECT_EQ(clip("_maleBtn").currentFrame(), 1);
  EXPECT_EQ(clip("_femaleBtn").currentFrame(), 1);
  EXPECT_EQ(game.analyticsEvents().back(), "Start Game");
}

TEST_F(Intro, PlayMakesTheInGameBackgroundThatIngameBgHandsOutStrippedToItsOwnChild) {
  EXPECT_EQ(GameCore::ingameBg(), nullptr);  // none before the first Play
  toNameScreen();
  // Read from the member, because calling ingameBg() strips the extra children as a side effect.
  const auto background = GameCore::_ingameBg;
  ASSERT_TRUE(background);
  ASSERT_EQ(background->numChildren(), 1u);
  const auto own = background->childAt(0);
  background->addChild(std::make_shared<platform::Clip>());  // what a level lays on it
  background->addChild(std::make_shared<platform::Clip>());
  // The same object comes back, cut down to its first child: three children before the call, one
  // after.
  EXPECT_EQ(GameCore::ingameBg(), background);
  ASSERT_EQ(background->numChildren(), 1u);
  EXPECT_EQ(background->childAt(0), own);
}

TEST_F(Intro, NameBoxTakesOnlyLettersAndBlanks) {
  toNameScreen();
  game.type("name_mc/_nameBox", "Ana-Maria 2 O'Neil!");
  // The hyphen, the 2, the apostrophe and the exclamation mark go. The blanks on both sides of the
  // 2 stay, which leaves two in a row.
  EXPECT_EQ(nameBox().text(), "AnaMaria  ONeil");
}

// The order of the steps matters: with name and sex both missing, a fresh screen shows the name
// warning alone, but once the sex warning is up the same input shows both.
TEST_F(Intro, StartButtonWarningsAsTheTableGives) {
  toNameScreen();
  // Neither name nor sex on a fresh screen: the name warning alone.
  game.tap("_startDatingBtn");
  EXPECT_TRUE(shown("pleaseName_mc"));
  EXPECT_FALSE(shown("pleaseGender_mc"));
  // A name and no sex: the sex warning.
  game.type("name_mc/_nameBox", "Ada");
  game.tap("_startDatingBtn");
  EXPECT_FALSE(shown("pleaseName_mc"));
  EXPECT_TRUE(shown("pleaseGender_mc"));
  // The name cleared again: both warnings.
  nameBox().setText("");
  game.tap("_startDatingBtn");
  EXPECT_TRUE(shown("pleaseName_mc"));
  EXPECT_TRUE(shown("pleaseGender_mc"));
  // A sex and no name: the name warning, the sex warning goes.
  game.tap("_femaleBtn");
  game.tap("_startDatingBtn");
  EXPECT_TRUE(shown("pleaseName_mc"));
  EXPECT_FALSE(shown("pleaseGender_mc"));
  // None of the four taps on the start button had both a name and a sex, so no name was saved.
  EXPECT_FALSE(game.store("coravelle_2").data().has("playerName"));
}

TEST_F(Intro, SexButtonsSaveTheChoiceAtOnce) {
  toNameScreen();
  game.tap("_maleBtn");
  // Frame 2 marks the chosen sex; choosing the other puts this one back to frame 1.
  EXPECT_EQ(clip("_maleBtn").currentFrame(), 2);
  EXPECT_EQ(clip("_femaleBtn").currentFrame(), 1);
  EXPECT_EQ(GameObj::_gender, GameObj::_male);
  game.tap("_femaleBtn");
  EXPECT_EQ(clip("_maleBtn").currentFrame(), 1);
  EXPECT_EQ(clip("_femaleBtn").currentFrame(), 2);
  EXPECT_EQ(GameObj::_gender, GameObj::_female);
  game.relaunch();  // flushed: a new run's store holds it
  // The last tap was on _femaleBtn, and the store keeps that choice as 2.
  EXPECT_EQ(game.store("coravelle_2").data().get("gender"), platform::Value(2));
}

TEST_F(Intro, FirstSaveWritesItsKeysInOrderAndKeepsBlanks) {
  toNameScreen();
  game.tap("_maleBtn");
  game.type("name_mc/_nameBox", " Sam ");
  game.tap("_startDatingBtn");
  EXPECT_EQ(GameCore::_playerName, " Sam ");
  platform::Value data = game.store("coravelle_2").data();
  // keys() is compared as an ordered list, so writing the same keys in another order fails here.
  EXPECT_EQ(data.keys(), (std::vector<std::string>{"levelCompleted", "wonLevel", "gender", "playerName",
                                                   "alreadyPlayed", "previouslyViewed"}));
  EXPECT_EQ(data.get("playerName"), platform::Value(" Sam "));
  EXPECT_EQ(game.analyticsEvents().back(), "Flirt with Boys");
  EXPECT_FALSE(game.core()._genderSelectScreen);

  game.relaunch();
  EXPECT_EQ(GameCore::_playerName, " Sam ");
  EXPECT_EQ(GameObj::_gender, GameObj::_male);
}

TEST_F(Intro, PlayForAReturningPlayerTakesTheStoredSex) {
  // The test relies on data sharing its contents with the store: what is set here is what Play
  // reads.
  platform::Value data = game.store("coravelle_2").data();
  data.set("alreadyPlayed", true);
  data.set("gender", 2);
  // Cleared so that the 2 checked below can only come from the store.
  GameObj::_gender = 0;
  game.tap("playBtn");
  EXPECT_EQ(GameObj::_gender, 2);
  EXPECT_FALSE(game.core()._genderSelectScreen);
}

}  // namespace
}  // namespace coravelle
