// The end screens as real levels reach them: a level of a character played through the engine,
// then the end screen's buttons leading on (try again, next level, another date, the switch of
// sex), the events on the way, and what each leaves of the old screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DateFixture.hpp"
#include "achievement/AchievementManager.hpp"
#include "assets/CustomSound.hpp"
#include "assets/SoundManager.hpp"
#include "main/OptionScreen.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/PixelImage.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/LocalRatingPrompt.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngBytes.hpp"

namespace coravelle {
namespace {

using platform::AnalyticsParameters;
using platform::Value;

// Adds to the date fixture a way to store an earlier won meet and two ways to read results: the
// link names of the sounds in the game's list, in order, and the number of events with a given
// name. The tests compare the whole list of sounds, so a track left over from an old screen fails
// them just as a missing one does.
class LevelEnds : public test::DateFixture {
 protected:
  // Unlocks a character's date in the main store, as an earlier won meet left it.
  void dateUnlocked(const std::string& sex, int number) {
    // For "female" and 2 the key is femaleCharacter2Stats. The callers write it before
    // openCharacter, and then they can enter through _dateBtn instead of startMeet.
    data().set(sex + "Character" + std::to_string(number) + "Stats", Value::arrayOf({true, false, true}));
  }
  std::vector<std::string> playing() {
    std::vector<std::string> sounds;
    for (const auto& sound : SoundManager::callBack().inGameSound) sounds.push_back(sound->linkName());
    return sounds;
  }
  long countOf(const std::vector<platform::AnalyticsEvent>& events, const std::string& name) {
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
  }
};

// ---- Try again ----

TEST_F(LevelEnds, TryAgainAfterALostMeetShowsTheInstructionScreenAndAfterALostDateStartsTheDate) {
  // A lost meet of girl 4.
  DateCharacter& alice = openCharacter("female", 4);
  startMeet();
  // The second argument of play settles how the level ends. In this file 5 wins a meet, 7 a chat
  // and 10 a date, while 0 and 1 lose a meet and 3 loses a date.
  play(alice, 1);
  // The mark must come after the level and right before the tap: the checks below read
  // newEvents()[0] as the tap's own first event, and the level sends events too.
  markEvents();
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_FALSE(game.core()._levelLoseScreen);
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Try Again - Meet");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Properties", "Girl 4"}}));
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
  EXPECT_FALSE(alice._bckGrnd) << "the meet waits for the instruction screen's tap";
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
  tap("_welcomeTxt");
  EXPECT_TRUE(inSelection(alice._bckGrnd));
  EXPECT_EQ(playing(), std::vector<std::string>{"Meet_snd"});
  // The meet is running again by now, so it is left for the selection before the next character
  // can be opened.
  selection().replayGame();
  tap("_backBtn");

  // A lost date of girl 2: the date starts again at once.
  dateUnlocked("female", 2);
  DateCharacter& jessica = openCharacter("female", 2);
  tap("_dateBtn");
  play(jessica, 3);
  markEvents();
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Try Again - Date");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Properties", "Girl 2"}}));
  EXPECT_FALSE(inSelection(GameCore::_instScreen));
  EXPECT_TRUE(inSelection(jessica._bckGrnd));
  // The date counts as level 3 and the chat as level 2, as Levi's case in the next test shows. A
  // question number of 1 proves that the date starts over and does not go on from where it was
  // lost.
  EXPECT_EQ(jessica._traceLevel, 3);
  EXPECT_EQ(jessica._traceQno, 1);
  EXPECT_EQ(GameCore::pauseBgScr, 18);
  EXPECT_TRUE(GameCore::_pauseBtn->visible());
  EXPECT_EQ(playing(), std::vector<std::string>{"Date_snd"});
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
}

// ---- Next level ----

TEST_F(LevelEnds, DateNowStartsTheDateFromTheMeetWinScreenAndChatNowTheChat) {
  // Girl 3, a meet-and-date character: date-now as drawn, the date at once.
  DateCharacter& rachel = openCharacter("female", 3);
  startMeet();
  play(rachel, 5);
  ASSERT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  EXPECT_TRUE(game.find("dateNow_btn")->visible());
  markEvents();
  tap("dateNow_btn");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_FALSE(game.core()._levelWinScreen);
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Date Girl 3 - Rachel");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Meet Win Screen"}}));
  EXPECT_FALSE(GameCore::meetScr);
  EXPECT_TRUE(inSelection(rachel._bckGrnd));
  EXPECT_EQ(rachel._traceLevel, 3);
  EXPECT_EQ(GameCore::pauseBgScr, 18);
  selection().replayGame();
  tap("_backBtn");
  // FlirtSelection goes over to the other sex. Boy 9 can be opened only after it, as the selection
  // has shown the girls until here.
  game.core().FlirtSelection();

  // Boy 9, a chat character: after his meet only the chat goes on; chat-now starts it at once.
  DateCharacter& levi = openCharacter("male", 9);
  startMeet();
  play(levi, 5);
  ASSERT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  // In the art, date-now lies on top of chat-now in the same place, so the player can see and tap
  // chat-now only while date-now is hidden.
  EXPECT_FALSE(game.find("dateNow_btn")->visible());
  markEvents();
  tap("chatNow_btn");
  EXPECT_FALSE(endScreenOnTop());
  ASSERT_FALSE(newEvents().empty());
  EXPECT_EQ(newEvents()[0].name, "Chat Boy 9 - Levi");
  EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Meet Win Screen"}}));
  EXPECT_EQ(levi._traceLevel, 2);
  EXPECT_EQ(GameCore::pauseBgScr, 19);
  EXPECT_EQ(playing(), std::vector<std::string>{"Chat_snd"});

  // His chat won: date-now shows now and starts the date.
  play(levi, 7);
  EXPECT_TRUE(game.find("dateNow_btn")->visible());
  tap("dateNow_btn");
  // The level goes from 2 to 3 on the same character object: the date follows the chat straight
  // from the win screen, with no way back through the selection.
  EXPECT_EQ(levi._traceLevel, 3);
  EXPECT_EQ(GameCore::pauseBgScr, 15);
}

// ---- Another date and the switch of sex ----

enum class Reach { LevelWon, GameWon, LevelLost };

// One way to leave an end screen: how the level ends, which button is tapped and which event it
// must send. The rows spell out button and event because the screens differ: the won ones have
// anotherDate_btn and say "Boy", the lost one has btn_anotherDate and says "Boys".
struct LeaveCase {
  const char* what;
  Reach reach;
  bool switchSex;  // else another date
  const char* button;
  const char* event;
  int ratingEvents;  // counted by the end screen
};

TEST_F(LevelEnds, AnotherDateAndTheSwitchTearDownTheEndScreenTheSelectionAndTheLevel) {
  const LeaveCase cases[] = {
      {"level-won, another date", Reach::LevelWon, false, "anotherDate_btn", "Pick Another Date", 1},
      {"game-won, another date", Reach::GameWon, false, "anotherDate_btn", "Pick Another Date", 0},
      {"level-lost, another date", Reach::LevelLost, false, "btn_anotherDate", "Pick Another Date", 0},
      {"level-won, to boys", Reach::LevelWon, true, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen",
       1},
      {"game-won, to boys", Reach::GameWon, true, "flirt_boys_btn", "Flirt with Boy - Choose A Date Screen",
       0},
      {"level-lost, to boys", Reach::LevelLost, true, "flirt_boys_btn",
       "Flirt with Boys - Choose A Date Screen", 0},
  };
  // All six rounds run in one game, so each must end with the girls' selection showing, and
  // whatever adds up over the rounds has to be compared with its value at the start of the round.
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored again each round, so that every row starts from the same stats whatever the levels
    // before it saved. The game-won rows depend on it, as they enter through _dateBtn.
    dateUnlocked("female", 1);
    DateCharacter& eva = openCharacter("female", 1);
    markEvents();
    // The count runs on through the rounds, so only the difference tells what this end screen
    // added. In the second round, which expects 0, the plain count would still hold the event of
    // the first.
    const int ratedBefore = game.host().rating().events();
    if (c.reach == Reach::GameWon) {
      tap("_dateBtn");
      play(eva, 10);
    } else {
      startMeet();
      play(eva, c.reach == Reach::LevelWon ? 5 : 0);
    }
    const auto end = endScreenOnTop();
    ASSERT_TRUE(end);
    // "Level End Screen" once from the engine and once from the end screen.
    EXPECT_EQ(countOf(newEvents(), "Level End Screen"), 2);
    EXPECT_EQ(game.host().rating().events() - ratedBefore, c.ratingEvents);
    // The level left its pieces on the in-game background (the conversation picture among them).
    EXPECT_GT(GameCore::_ingameBg->numChildren(), 1u);
    // Remembered as an object, not just counted, so that the check after the tap can tell the
    // original backdrop from a new child put in its place.
    const auto scene = GameCore::_ingameBg->childAt(0);

    // Kept from before the tap, since the game puts a new selection in _charSel. Through it the
    // test can still ask the old one for its parent and compare the two.
    const auto oldSelection = game.core()._charSel;
    // The first mark of the round covered the level and its end screen. This second one makes the
    // tap's event the first in the list again.
    markEvents();
    tap(c.button);
    ASSERT_FALSE(newEvents().empty());
    EXPECT_EQ(newEvents()[0].name, c.event);
    EXPECT_EQ(newEvents()[0].parameters, (AnalyticsParameters{{"Source", "Level End screen"}}));
    EXPECT_EQ(countOf(newEvents(), c.event), 1) << "one event per tap, from the end screen alone";

    EXPECT_FALSE(end->parent());
    EXPECT_FALSE(oldSelection->parent());
    ASSERT_NE(game.core()._charSel, oldSelection);
    EXPECT_EQ(game.core().children().back(), game.core()._charSel);
    // There was more than one child before the tap. Now exactly one may remain, and it must be the
    // remembered scene: the level's pieces are gone and the backdrop has survived. The count is
    // asserted first because childAt(0) needs a child.
    ASSERT_EQ(GameCore::_ingameBg->numChildren(), 1u);
    EXPECT_EQ(GameCore::_ingameBg->childAt(0), scene);
    EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
    EXPECT_EQ(playing(), std::vector<std::string>{"bg_snd"});
    EXPECT_EQ(GameObj::_gender, c.switchSex ? GameObj::_male : GameObj::_female);
    // The three fields may be empty or may still hold an old screen. Either way the check holds as
    // long as no child of the core is one of them.
    for (const auto& screen : game.core().children()) {
      EXPECT_NE(screen, game.core()._levelWinScreen);
      EXPECT_NE(screen, game.core()._gameWinScreen);
      EXPECT_NE(screen, game.core()._levelLoseScreen);
    }
    if (c.switchSex) game.core().FlirtSelection();  // back to the girls for the next case
  }
}

// ---- The options overlay over the selection ----

TEST_F(LevelEnds, TheOptionsButtonOpensTheOverlayAboveTheSelectionLeavingItAsItIs) {
  firstSave(GameObj::_female);
  const auto sel = game.core()._charSel;
  // Plain auto copies the list, so the comparison after the tap is with the children as they were,
  // not with the live list.
  const auto children = game.core().children();
  const std::size_t laid = sel->numChildren();
  tap("option_btn");
  ASSERT_TRUE(game.core()._optionScreen);
  // The overlay is a child of the stage, not of the core. That puts it above the whole game and
  // explains why the core's own children, compared below, stay the same.
  EXPECT_EQ(game.stage().children().back(), game.core()._optionScreen);
  EXPECT_EQ(game.core()._charSel, sel);
  EXPECT_EQ(game.core().children(), children);
  EXPECT_EQ(sel->numChildren(), laid);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
}

}  // namespace
}  // namespace coravelle

namespace coravelle {
namespace {

using testsupport::HttpAnswer;

// A small promotion picture, as the advert settings name it.
std::string promoPng() {
  // The pixels start empty, so the loop has to add all 120 * 50 = 6000 of them, four bytes each.
  // The width of 120 is what a later test knows the loaded picture by.
  platform::PixelImage image{120, 50, {}};
  for (int i = 0; i < 120 * 50; ++i) image.rgba.insert(image.rgba.end(), {229, 87, 127, 255});
  return test::pngBytes(image);
}

// The end screens with the maker's settings service on a local server, the game online or off.
class EndScreensOnline : public ::testing::Test {
 protected:
  // The game is online when its settings name a probe address that answers 200, and offline when
  // the network block is left out. The settings service runs in both cases, which lets the offline
  // test count the requests made to it.
  void boot(bool online, bool signInFails = false) {
    services.start();
    services.answer("/promo.png", HttpAnswer(200, promoPng(), "image/png"));
    services.answer(
        "/games/init",
        HttpAnswer(200, R"({"result": {"interstitial_timer": 30, "ingame_promo": {"image_url": ")" +
                            services.url("/promo.png") + R"(", "click_url": ")" + kClick + R"("}}})"));
    probe.answer("/", HttpAnswer(200));
    probe.start();
    test::GameHarness::Options options;
    options.settings = R"({"services": {"settingsHost": ")" + services.url("") + R"("})" +
                       (online ? R"(, "network": {"probeUrl": ")" + probe.url("/") + R"("})" : "") + "}";
    game = std::make_unique<test::GameHarness>(options);
    // Has to be set before the boot, because the game tries to sign in while it starts.
    game->host().gameService().steerSignInFails(signInFails);
    game->boot();
    // One wait is not enough, since the second request comes out of the first answer: settle lets
    // the game read the settings and ask for the picture they name, and only then can a wait cover
    // the picture.
    ASSERT_TRUE(game->app().waitForWeb(5000));  // the settings answer, and the picture
    game->settle();
    ASSERT_TRUE(game->app().waitForWeb(5000));
    game->settle();
    ASSERT_EQ(GameCore::netConnectionAvailable, online);
    game->advance(4500);
    game->tap("playBtn");
    game->type("name_mc/_nameBox", "Robin");
    game->tap("_femaleBtn");
    game->tap("_startDatingBtn");
  }
  // Lets every answer in flight arrive: the settings, then the picture an answer asks for.
  void quiet() {
    // Handling an answer can send the next request, so waiting and settling take turns. The known
    // chain is two long, settings and then picture, which leaves one round to spare.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(game->app().waitForWeb(5000));
      game->settle();
    }
  }
  // Builds an end screen once the promotion picture of the last answer is loaded.
  void open(int screen) {
    // The order matters: requests still under way from the previous screen must arrive before the
    // list is cleared, or they would be counted for the screen built next.
    quiet();
    services.clearRequests();
    if (screen == 0) game->core().addLevelWinScreen("4", "You two click__1");
    if (screen == 1) game->core().addGameWinScreen("4", "A perfect night__3");
    if (screen == 2) game->core().addLevelLoseScreen(1, "4", "Maybe another time");
    game->settle();
  }
  std::shared_ptr<platform::Clip> top() {
    return std::dynamic_pointer_cast<platform::Clip>(game->core().children().back());
  }
  std::vector<std::string> eventsSince(std::size_t before) {
    // The caller takes the size of the list before its action and passes it here; the result is
    // whatever was added after that, in order.
    const auto all = game->analyticsEvents();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }

  static constexpr const char* kClick = "https://promo.coravelle.example/spring";
  // Members are destroyed in reverse order, so the game, declared last, is gone before the two
  // servers it talks to.
  testsupport::LocalHttpServer services;
  testsupport::LocalHttpServer probe;
  std::unique_ptr<test::GameHarness> game;
};

const char* const kScreens[] = {"level-won", "game-won", "level-lost"};

TEST_F(EndScreensOnline, OfflineNoPictureAndOneSettingsRequestPerScreen) {
  boot(false);
  for (int screen = 0; screen < 3; ++screen) {
    SCOPED_TRACE(kScreens[screen]);
    open(screen);
    quiet();
    EXPECT_EQ(services.requestsTo("/games/init").size(), 1u);
    EXPECT_EQ(top()->childAs<platform::Clip>("stickerLoader")->numChildren(), 0u);
  }
}

TEST_F(EndScreensOnline, OnlineTheLoadedPictureShowsAndItsTapOpensTheClickAddress) {
  boot(true);
  for (int screen = 0; screen < 3; ++screen) {
    SCOPED_TRACE(kScreens[screen]);
    open(screen);
    auto sticker = top()->childAs<platform::Clip>("stickerLoader");
    // The picture is there as soon as the screen opens, because it comes from the answer loaded
    // before. The screen's own answer arrives only in the quiet() below.
    ASSERT_EQ(sticker->numChildren(), 1u);
    EXPECT_EQ(sticker->childAt(0)->width(), 120);
    quiet();  // the screen's own answers, which change nothing on it
    EXPECT_EQ(services.requestsTo("/games/init").size(), 2u);
    EXPECT_EQ(sticker->numChildren(), 1u);

    game->opener().clear();
    const auto before = game->analyticsEvents().size();
    game->tap("stickerLoader");
    EXPECT_EQ(eventsSince(before), std::vector<std::string>{"Promotion"});
    EXPECT_EQ(game->opener().opened(), std::vector<std::string>{kClick});
  }
}

TEST_F(EndScreensOnline, ThePanelLinksOfflineShowTheAlertOnly) {
  boot(false);
  for (int screen = 0; screen < 3; ++screen) {
    SCOPED_TRACE(kScreens[screen]);
    open(screen);
    for (const char* link :
         {"pop_up1/btn_moreGames", "pop_up1/btn_rateUs", "pop_up1/ach_btn", "pop_up1/btn_feed",
          "pop_up2/fb_share", "pop_up2/twitter_share", "pop_up2/mail_share"}) {
      SCOPED_TRACE(link);
      // The share links lie on pop_up2, which is hidden until btn_share brings it up. It is closed
      // again after each link, so that the next one starts from pop_up1.
      if (std::string(link).starts_with("pop_up2")) game->tap("pop_up1/btn_share");
      const auto alerts = game->alerts().requests().size();
      const auto before = game->analyticsEvents().size();
      game->tap(link);
      EXPECT_EQ(game->alerts().requests().size(), alerts + 1);
      EXPECT_TRUE(eventsSince(before).empty());
      EXPECT_TRUE(game->opener().opened().empty());
      if (std::string(link).starts_with("pop_up2")) game->tap("pop_up2/close_btn");
    }
    EXPECT_EQ(game->host().gameService().viewsOpened(), 0);
  }
}

TEST_F(EndScreensOnline, ThePanelLinksOnlineOpenTheirAddressWithTheirEvent) {
  boot(true);
  struct Row {
    const char* path;
    const char* event;
    const char* opens;  // the start of the address
  };
  const Row rows[] = {
      {"pop_up1/btn_moreGames", "More Games", "https://www.marigoldia.example/"},
      {"pop_up1/btn_rateUs", "Rate Us", "https://store.coravelle.example/apps/details?id="},
      {"pop_up2/fb_share", "Facebook Share", "/appsharer/index.php?"},
      {"pop_up2/twitter_share", "Twitter Share", "/appsharer/index.php?"},
  };
  for (int screen = 0; screen < 3; ++screen) {
    SCOPED_TRACE(kScreens[screen]);
    open(screen);
    // The share panel is opened and closed once before the first row, so the links on pop_up1 are
    // also tried after it has covered them.
    game->tap("pop_up1/btn_share");
    game->tap("pop_up2/close_btn");
    for (const Row& row : rows) {
      SCOPED_TRACE(row.path);
      if (std::string(row.path).starts_with("pop_up2")) game->tap("pop_up1/btn_share");
      game->opener().clear();
      const auto before = game->analyticsEvents().size();
      game->tap(row.path);
      EXPECT_EQ(eventsSince(before), std::vector<std::string>{row.event});
      ASSERT_EQ(game->opener().opened().size(), 1u);
      const std::string opened = game->opener().opened()[0];
      // A row that starts with "/" is on the local server, whose address is known only at run
      // time; the others are complete as they stand. Only the start is compared, so the query may
      // follow.
      const std::string start = std::string(row.opens).starts_with("/") ? services.url(row.opens) : row.opens;
      EXPECT_TRUE(opened.starts_with(start)) << opened;
      if (std::string(row.path).starts_with("pop_up2")) game->tap("pop_up2/close_btn");
    }
    EXPECT_TRUE(game->alerts().requests().empty());
  }
}

TEST_F(EndScreensOnline, TheAchievementsListAskedForWhileSignedOutOpensAfterTheSignIn) {
  boot(true, true);  // the sign-in at start fails
  ASSERT_FALSE(AchievementManager::_achInitSuccess);
  platform::LocalGameService& service = game->host().gameService();
  // From here a sign-in succeeds, but none has been made yet. The tap has to start it, so no view
  // is open right after the tap and one is open once time has passed.
  service.steerSignInFails(false);
  open(0);
  game->tap("pop_up1/ach_btn");
  EXPECT_EQ(service.viewsOpened(), 0);
  game->advance(1000);
  EXPECT_EQ(service.viewsOpened(), 1);
}

// ---- More games and the badge ----

TEST_F(EndScreensOnline, MoreGamesClearsTheBadgeOnceItsViewExists) {
  boot(true);
  game->advance(4000);  // the badge view comes after the intro
  ASSERT_TRUE(game->core().pushNotificationUI);
  // Stored only after the badge view is known to exist, since without that view More Games leaves
  // the number alone. The value is then checked both in memory and on disk, so clearing it without
  // saving would fail.
  platform::LocalStore& push = game->store("gcmSO");
  push.data().set("badgeNumber", 3);
  push.flush();
  open(0);
  game->tap("pop_up1/btn_moreGames");
  EXPECT_FALSE(game->store("gcmSO").data().get("badgeNumber").truthy());
  EXPECT_FALSE(game->storedOnDisk("gcmSO", "badgeNumber").truthy());
  EXPECT_EQ(game->core().pushNotificationNum, "");
}

}  // namespace
}  // namespace coravelle
