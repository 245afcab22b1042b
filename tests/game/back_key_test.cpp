// The back key: the overlays first, then a row by the screen state; the in-game and quit
// questions with their answers, including a "Yes" that comes while the end popup plays or after
// the level has ended; and the back key never leaving the game by itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PauseFixture.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/OptionScreen.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/events/KeyEvent.hpp"

namespace coravelle {
namespace {

using platform::AlertRequest;
using test::Level;

// The tests answer by index into the button list, so `answer(0)` is "Yes" and `answer(1)` is "No".
// The whole request is compared, so a change to the title, the text or the order of the buttons
// fails the tests.
const AlertRequest kInGameQuestion{"", "Are you sure you want to choose another date?", {"Yes", "No"}};
const AlertRequest kQuitQuestion{"", "Are you sure you want to quit?", {"Yes", "No"}};

class BackKey : public test::PauseFixture {
 protected:
  // A meet of Alice's in play, from a fresh first save with girls on offer.
  DateCharacter& inMeet() {
    DateCharacter& alice = openGirl(4);
    start(Level::Meet);
    return alice;
  }
  // The intro laid by the back key: on top, with its music, the banner hidden.
  void expectIntroOnTop() {
    // A failed ASSERT in a helper returns from the helper and not from the test, so the calling
    // test still runs its next lines. Here it stops two null pointers from comparing equal below.
    ASSERT_TRUE(game.core()._introScreen);
    EXPECT_EQ(front(), game.core()._introScreen);
    EXPECT_EQ(GameCore::AndroidStates, "");
    EXPECT_EQ(music(), std::vector<std::string>{"bg_snd"});
    EXPECT_FALSE(bannerShown());
  }
  // Back on the choose-a-date screen after the in-game "Yes": no level, no description, no music.
  void expectBackOnSelection(DateCharacter& girl) {
    EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
    EXPECT_EQ(front(), game.core()._charSel);
    // Asking for no children at all catches a forgotten background, popup or description without
    // naming the piece.
    EXPECT_TRUE(selection().children().empty()) << "something of the level or its character stayed";
    EXPECT_EQ(girl._bckGrnd, nullptr);
    EXPECT_TRUE(music().empty());
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
  }
  // The choose-a-date screen after Play: through the first save unless one was made.
  void reachSelection() {
    // Play leads to the choose-a-date screen once `alreadyPlayed` is stored. Before that it opens
    // the name and sex screen, which `firstSave()` has to get through.
    if (data().get("alreadyPlayed").truthy())
      tap("playBtn");
    else
      firstSave(GameObj::_female);
  }
  // Both flags count: with either one off, the button is taken as blocked.
  bool pauseTaps() { return GameCore::_pauseBtn->tapEnabled() && GameCore::_pauseBtn->tapChildren(); }
  // Plays the meet's five lines; the end popup then plays.
  void playMeet(DateCharacter& girl, bool win) {
    // The five lines are either all right or all wrong, so the score is 5 or 0 and the outcome
    // holds for any target from 1 to 5.
    for (int line = 1; line <= 5; ++line) game.playLine(girl, win);
    ASSERT_TRUE(game.findPiece("_popUp")) << "no end popup";
  }
};

// Two overlays are opened at once to show that one press removes one layer. The screen state stays
// SELECTION_SCR until both are gone, and the third press is the first to act on it.
TEST_F(BackKey, TheSignUpPopupGoesFirstThenTheOptionsOverlayThenTheScreenStateActs) {
  firstSave(GameObj::_female);
  GameCore::netConnectionAvailable = true;
  game.core().openOptionScreen();
  game.core().onFeedBack();
  game.settle();
  ASSERT_TRUE(game.core()._feedback->stage());
  // Sets the starting point for `newEvents()`, so the check after the second press covers just the
  // closing of the two overlays and not the steps that opened them.
  markEvents();

  game.pressBack();
  EXPECT_EQ(game.core()._feedback->stage(), nullptr);
  EXPECT_NE(game.core()._optionScreen->stage(), nullptr);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");

  game.pressBack();
  EXPECT_EQ(game.core()._optionScreen->stage(), nullptr);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  EXPECT_EQ(front(), game.core()._charSel) << "no intro yet";
  EXPECT_TRUE(newEvents().empty());

  game.pressBack();
  expectIntroOnTop();
}

TEST_F(BackKey, NameAndSexChooseADateAndEndScreensLeadToANewIntro) {
  struct Case {
    const char* state;
    std::function<void()> reach;
  };
  // The name and sex case stands first, while no save has been made. After a first save the same
  // tap on Play would lead to the choose-a-date screen.
  const Case cases[] = {
      {"GENDER_SCR", [this] { tap("playBtn"); }},
      {"SELECTION_SCR", [this] { reachSelection(); }},
      {"LVL_SCR",
       [this] {
         reachSelection();
         // The win texts carry the level played after a double underscore, the form in which a
         // character hands over its outcome. The lose screen further down takes the level as a
         // separate number.
         game.core().addLevelWinScreen("4", "You two click__1");
       }},
      {"GAMEWIN_SCR",
       [this] {
         reachSelection();
         game.core().addGameWinScreen("4", "A perfect night__3");
       }},
      {"LOSE_SCR",
       [this] {
         reachSelection();
         game.core().addLevelLoseScreen(1, "4", "Sweet dreams");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    game.relaunch();
    game.advance(4500 + 4000);  // past the preloader and the push-badge view's timer
    c.reach();
    ASSERT_EQ(GameCore::AndroidStates, c.state);
    // The banner is put up on purpose: `expectIntroOnTop()` checks that it is hidden, which would
    // prove nothing if it had not been showing.
    AdHelper::showBanner();
    // Taken before the press, because afterwards `front()` is the intro. The covered screen must
    // still be a child of the core, which shows that the intro is laid over it and does not
    // replace it.
    const auto covered = front();
    // Made visible by hand so that finding it hidden after the press shows that the back key
    // refreshed it.
    game.core().pushNotificationUI->setVisible(true);

    game.pressBack();
    expectIntroOnTop();
    EXPECT_EQ(covered->parent(), &game.core()) << "the screen beneath stays where it is";
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
    EXPECT_FALSE(game.core().pushNotificationUI->visible()) << "the push-badge view was not refreshed";
    EXPECT_EQ(alerts().requests().size(), 0u);
  }
}

TEST_F(BackKey, OnADescriptionScreenItClosesIt) {
  DateCharacter& alice = openGirl(4);
  // Keeps hold of the screen itself, so the check after the press is about this object even if the
  // character's member has changed by then.
  const auto description = alice._charImg;
  ASSERT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  game.pressBack();
  EXPECT_FALSE(inSelection(description));
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  EXPECT_EQ(front(), game.core()._charSel);
  // The next press is the choose-a-date screen's.
  game.pressBack();
  expectIntroOnTop();
}

// "No" has to leave four things as they were: the state, the background in the selection, the
// pause button and the level's own music.
TEST_F(BackKey, InALevelItAsksBeforeLeavingAndNoChangesNothing) {
  DateCharacter& alice = inMeet();
  game.pressBack();
  ASSERT_EQ(alerts().pending(), 1u);
  EXPECT_EQ(alerts().front(), kInGameQuestion);
  alerts().answer(1);
  game.settle();
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
  EXPECT_TRUE(inSelection(alice._bckGrnd));
  EXPECT_TRUE(GameCore::_pauseBtn->visible());
  EXPECT_EQ(music(), std::vector<std::string>{"Meet_snd"});
}

TEST_F(BackKey, YesLeavesTheInstructionScreenOrTheLevelForTheChooseADateScreen) {
  struct Case {
    const char* name;
    std::function<void()> reach;
  };
  // The instruction screen already has the state GAME_SCR, so it gets the same question as a
  // running level. The case after a line covers a level whose pieces have changed since it
  // started.
  const Case cases[] = {
      {"instruction screen", [this] { tap("_meetBtn"); }},
      {"meet", [this] { start(Level::Meet); }},
      {"meet after a line",
       [this] {
         start(Level::Meet);
         game.playLine(character(), false);
       }},
      {"date", [this] { start(Level::Date); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes what the previous case left so that the next one starts from a new choice. The guard
    // is for a pass on which no choose-a-date screen exists yet.
    if (game.core()._charSel) game.core().anotherDateEvent();
    DateCharacter& alice = openGirl(4);
    c.reach();
    ASSERT_EQ(GameCore::AndroidStates, "GAME_SCR");
    game.pressBack();
    ASSERT_EQ(alerts().pending(), 1u);
    EXPECT_EQ(alerts().front(), kInGameQuestion);
    alerts().answer(0);
    game.settle();
    expectBackOnSelection(alice);
    EXPECT_FALSE(GameCore::_instScreen->parent()) << "the instruction screen stayed";
  }
}

TEST_F(BackKey, YesInAChatLeavesTheChatBackground) {
  DateCharacter& samantha = openGirl(6);
  start(Level::Chat);
  // `_bckGrnd` is null once the level has been left, so the chat's background is held here. Its
  // missing parent at the end shows that it was taken off the display as well as dropped by the
  // character.
  const auto chat = samantha._bckGrnd;
  game.pressBack();
  alerts().answer(0);
  game.settle();
  expectBackOnSelection(samantha);
  EXPECT_EQ(chat->parent(), nullptr);
}

TEST_F(BackKey, YesWhileTheEndPopupPlaysAbandonsTheLevelAndFreesThePauseButton) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win popup" : "lose popup");
    if (game.core()._charSel) game.core().anotherDateEvent();
    DateCharacter& alice = inMeet();
    // Both saved values are copied before the level and compared after the popup's time has run
    // out, so a result stored late would show up as a difference.
    const platform::Value statsBefore = data().get("femaleCharacter4Stats");
    const platform::Value markBefore = data().get("femaleCharacter4stat");
    playMeet(alice, win);
    // The popup must have turned the taps off here, or finding them on after "Yes" would prove
    // nothing.
    ASSERT_FALSE(pauseTaps());
    // Stops partway through the popup, before it has handed over an outcome.
    game.advance(300);

    game.pressBack();
    alerts().answer(0);
    game.settle();
    expectBackOnSelection(alice);
    EXPECT_FALSE(game.findPiece("_popUp"));
    EXPECT_TRUE(pauseTaps()) << "the pause button's taps stayed off";

    // If the popup's end were still awaited, it would come within this time and bring an end
    // screen, a new level number or changed stats.
    game.advance(10'000);  // as long as any popup plays
    // Either screen may not have been created yet, so a null pointer counts as not shown.
    for (const auto& screen : {game.core()._levelWinScreen, game.core()._levelLoseScreen})
      EXPECT_FALSE(screen && screen->parent()) << "an end screen came";
    EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
    EXPECT_EQ(front(), game.core()._charSel);
    EXPECT_EQ(alice._traceLevel, 1) << "the level was advanced";
    EXPECT_EQ(data().get("femaleCharacter4Stats"), statsBefore);
    EXPECT_EQ(data().get("femaleCharacter4stat"), markBefore);
  }
  // The next level's pause button opens the menu.
  openGirl(4);
  // A fresh meet shows that the button really works again, beyond its two flags being on.
  start(Level::Meet);
  tapPause();
  EXPECT_TRUE(menuShows());
}

// The question outlives the state in which it was asked. What "Yes" does therefore has to depend
// on the state at the time of the answer: by then the level is over, and leaving it again would
// take away the end screen and the description beneath it.
TEST_F(BackKey, YesAfterTheEndScreenCameChangesNothing) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "level won" : "level lost");
    if (game.core()._charSel) game.core().anotherDateEvent();
    DateCharacter& alice = inMeet();
    playMeet(alice, win);
    game.pressBack();  // asked while the popup plays ...
    ASSERT_EQ(alerts().pending(), 1u);
    game.playPopupToEnd();  // ... and answered once the end screen is there
    const char* state = win ? "LVL_SCR" : "LOSE_SCR";
    ASSERT_EQ(GameCore::AndroidStates, state);
    const auto endScreen = front();

    alerts().answer(0);
    game.settle();
    EXPECT_EQ(GameCore::AndroidStates, state);
    EXPECT_EQ(front(), endScreen);
    EXPECT_EQ(music(), std::vector<std::string>{"bg_snd"});
    EXPECT_TRUE(inSelection(alice._charImg)) << "the description screen beneath went";
  }
}

// Two presses queue two questions. The first "Yes" leaves the meet, then a description screen is
// opened, and the second "Yes" arrives in DESCRIPTION_SCR, where it must not close that screen.
TEST_F(BackKey, ASecondYesChangesNothing) {
  inMeet();
  game.pressBack();
  game.pressBack();
  ASSERT_EQ(alerts().pending(), 2u);
  alerts().answer(0);
  game.settle();
  open("_CharSel/_female4");  // the player goes on before the second answer
  alerts().answer(0);
  game.settle();
  EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  EXPECT_TRUE(inSelection(character()._charImg));
}

TEST_F(BackKey, OnTheIntroItAsksToQuitAndNoChangesNothing) {
  // The preloader and the intro share the empty state, so the back key treats them alike although
  // a different screen is in front.
  for (const double at : {1000.0, 4500.0}) {  // the preloader, then the intro
    SCOPED_TRACE(at < 4500 ? "preloader" : "intro");
    game.relaunch();
    game.advance(at);
    ASSERT_EQ(GameCore::AndroidStates, "");
    const auto onTop = front();
    // The second press shows that a "No" does not use the question up. One pending request each
    // time also shows that the answered one has gone from the queue.
    for (int press = 1; press <= 2; ++press) {
      game.pressBack();
      ASSERT_EQ(alerts().pending(), 1u);
      EXPECT_EQ(alerts().front(), kQuitQuestion);
      alerts().answer(1);
      game.settle();
      EXPECT_FALSE(game.app().quitting());
      EXPECT_EQ(front(), onTop);
      EXPECT_EQ(GameCore::AndroidStates, "");
    }
  }
  // Any state the game does not know asks the same.
  GameCore::AndroidStates = "SOMEWHERE_ELSE";
  game.pressBack();
  ASSERT_EQ(alerts().pending(), 1u);
  EXPECT_EQ(alerts().front(), kQuitQuestion);
}

TEST_F(BackKey, YesOnTheQuitQuestionEndsTheApplication) {
  bool exiting = false;
  // The listener writes to a local by reference, so it is removed before the test returns.
  auto listener = game.app().events().addListener(platform::ApplicationEvent::EXITING,
                                                  [&](platform::Event&) { exiting = true; });
  game.pressBack();
  alerts().answer(0);
  game.settle();
  EXPECT_TRUE(game.app().quitting());
  EXPECT_TRUE(exiting);
  game.app().events().removeListener(listener);
}

// `requestExit()` takes a different path from the back key: even in the middle of a level it ends
// the application with no request recorded.
TEST_F(BackKey, TheWindowsCloseButtonQuitsWithoutAQuestion) {
  inMeet();
  game.app().requestExit();  // what the window's close button does
  game.settle();
  EXPECT_TRUE(game.app().quitting());
  EXPECT_TRUE(alerts().requests().empty());
}

TEST_F(BackKey, WithoutNativeAlertsTheLevelGoesOnAndTheGameStays) {
  // With no way to ask, the back key must not take silence for a "Yes". That is checked for the
  // quit question on the intro and for the in-game question in a meet.
  alerts().setOffered(false);
  game.pressBack();  // the intro
  EXPECT_FALSE(game.app().quitting());
  DateCharacter& alice = inMeet();
  game.pressBack();
  EXPECT_EQ(alerts().pending(), 0u);
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
  EXPECT_TRUE(inSelection(alice._bckGrnd));
  EXPECT_FALSE(game.app().quitting());
}

TEST_F(BackKey, OnlyTheBackKeyIsTakenAndItGoesNoFurther) {
  // Collects the keys that get as far as this listener. The back key must be missing from it,
  // which shows that the game stopped the event on the way.
  std::vector<int> heard;
  auto listener =
      game.app().events().addListener(platform::ApplicationEvent::KEY_DOWN, [&](platform::Event& e) {
        auto& key = static_cast<platform::KeyEvent&>(e);
        EXPECT_FALSE(key.isDefaultPrevented());
        heard.push_back(key.keyCode);
      });
  // The braced list needs one common element type, so the character is written as an `int` like
  // the key codes.
  for (const int key :
       {platform::KeyEvent::ENTER, platform::KeyEvent::ESCAPE, platform::KeyEvent::MENU, int{'a'}})
    game.app().pressKey(key);
  game.pressBack();
  EXPECT_EQ(heard, (std::vector<int>{platform::KeyEvent::ENTER, platform::KeyEvent::ESCAPE,
                                     platform::KeyEvent::MENU, 'a'}));
  // A single request over five key presses, still pending, means that the back key asked its
  // question and the other four did not.
  EXPECT_EQ(alerts().pending(), 1u) << "the back key was not the game's";
  EXPECT_EQ(alerts().requests().size(), 1u) << "another key was taken for the back key";
  game.app().events().removeListener(listener);
}

}  // namespace
}  // namespace coravelle
