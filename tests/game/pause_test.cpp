// The pause menu: opened from the pause button over a meet, a chat and a date, its sound button
// against the mute state, the one switch-sex button on offer, and each button's action with its
// analytics event and advert check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PauseFixture.hpp"
#include "main/CharacterRoster.hpp"

namespace coravelle {
namespace {

using platform::AnalyticsEvent;
using test::Level;

// Adds nothing to the shared fixture and only gives these tests their suite name. A test picks a
// character, starts a level and opens the menu with tapPause; markEvents sets the point from which
// newEvents counts.
class Pause : public test::PauseFixture {};

TEST_F(Pause, OpensOverTheRunningLevelAtItsFrameAndTheLevelPlaysOn) {
  struct Case {
    const char* name;
    int girl;
    Level level;
    int frame;
    const char* song;
  };
  // The meet and date frames are read from the character's own facts, while the chat case names
  // frame 19 outright, so the chat menu is not tied to a background of the character.
  const Case cases[] = {
      {"meet", 4, Level::Meet, femaleFacts(4).meetBgFrame, "Meet_snd"},
      {"date", 4, Level::Date, femaleFacts(4).dateBgFrame, "Date_snd"},
      {"chat", 6, Level::Chat, 19, "Chat_snd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DateCharacter& girl = openGirl(c.girl);
    start(c.level);
    ASSERT_TRUE(GameCore::_pauseBtn->visible());
    // Hidden by hand first, so that the banner check below can pass only if opening the menu
    // brought the banner back.
    AdHelper::hideBanner();
    tapPause();

    ASSERT_TRUE(menuShows());
    EXPECT_EQ(front(), menu()) << "the menu lies above the selection and the level";
    EXPECT_EQ(menu()->currentFrame(), c.frame);
    EXPECT_EQ(menu()->y(), 0);
    EXPECT_EQ(GameCore::AndroidStates, "PAUSE_SCREEN");
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
    EXPECT_TRUE(bannerShown());
    EXPECT_TRUE(inSelection(girl._bckGrnd)) << "the level stays beneath the menu";
    // Compares the whole list, so a second song playing along with the level's own would fail
    // here.
    EXPECT_EQ(music(), std::vector<std::string>{c.song});

    tap("anotherDate_btn");  // a fresh choose-a-date screen for the next case
  }
}

TEST_F(Pause, TheSoundButtonShowsTheMuteStateAndTogglesIt) {
  openGirl(4);
  start(Level::Meet);
  // Each tap reverses the state, so the passes run muted to sound on, sound on to muted, then
  // muted to sound on. The third pass mutes again by itself because the second one already ended
  // muted.
  for (const bool muted : {true, false, true}) {
    SCOPED_TRACE(muted ? "muted" : "sound on");
    if (muted)
      SoundManager::callBack().muteAllMusic();
    else
      SoundManager::callBack().unMuteAllMusic();
    // The mute state is set before the menu opens, so the button has to pick it up on opening; no
    // tap has touched it yet.
    tapPause();
    auto& sound = *menu()->childAs<platform::Clip>("sound_btn");
    EXPECT_EQ(sound.currentFrame(), muted ? 2 : 1);
    EXPECT_EQ(SoundManager::muteStatus, muted) << "opening the menu changed the sound";

    markEvents();
    tap("sound_btn");
    EXPECT_EQ(SoundManager::muteStatus, !muted);
    // This is the same clip that was read before the tap, so the open menu has to update its
    // button in place.
    EXPECT_EQ(sound.currentFrame(), muted ? 1 : 2);
    ASSERT_EQ(newEvents().size(), 1u);
    EXPECT_EQ(newEvents()[0].name, muted ? "Sound On" : "Sound Off");
    EXPECT_TRUE(menuShows()) << "the menu stays";
    EXPECT_EQ(GameCore::AndroidStates, "PAUSE_SCREEN");
    tap("resume_btn");
  }
  // What the menu's button set last is what the next menu shows.
  tapPause();
  // The third pass starts muted and its tap unmutes, so the expected frame here is 1.
  EXPECT_EQ(menu()->childAs<platform::Clip>("sound_btn")->currentFrame(), SoundManager::muteStatus ? 2 : 1);
}

TEST_F(Pause, OnlyTheOtherSexsSwitchShows) {
  for (const int gender : {GameObj::_female, GameObj::_male}) {
    SCOPED_TRACE(gender == GameObj::_female ? "girls on offer" : "boys on offer");
    // The first pass has no choose-a-date screen yet and makes one through a first save with girls
    // on offer. The second finds that screen and calls FlirtSelection, after which the boys can be
    // opened.
    if (!game.core()._charSel)
      firstSave(gender);
    else
      game.core().FlirtSelection();
    open(gender == GameObj::_female ? "_CharSel/_female4" : "_CharSel/_male2");
    start(Level::Meet);
    tapPause();
    // Both buttons are checked on each pass: with girls on offer only the boys' switch may show,
    // and the reverse. Checking one alone would miss a menu showing both.
    EXPECT_EQ(menu()->child("flirt_boys_btn")->visible(), gender == GameObj::_female);
    EXPECT_EQ(menu()->child("flirt_girls_btn")->visible(), gender == GameObj::_male);
    tap("resume_btn");
  }
}

TEST_F(Pause, ResumeTakesTheMenuAwayAndTheLevelGoesOn) {
  DateCharacter& alice = openGirl(4);
  start(Level::Meet);
  tapPause();
  AdHelper::hideBanner();
  // Counted after the menu is open, so an advert from opening it is not blamed on resume. The
  // local variable hides the fixture's method of the same name, even in its own initializer, so
  // the call needs this->.
  const std::size_t adverts = this->adverts().shown().size();
  markEvents();
  tap("resume_btn");
  EXPECT_FALSE(menuShows());
  EXPECT_EQ(menu(), nullptr);
  EXPECT_TRUE(GameCore::_pauseBtn->visible());
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(GameCore::AndroidStates, "GAME_SCR");
  EXPECT_TRUE(inSelection(alice._bckGrnd));
  EXPECT_EQ(music(), std::vector<std::string>{"Meet_snd"});
  EXPECT_TRUE(newEvents().empty());
  EXPECT_FALSE(advertCame(adverts));
  // The level answers its player again: the next reply moves it on.
  game.playLine(alice, true);
  // One reply after resuming brings the counter to 2, which shows that the level takes input again
  // and is not merely visible.
  EXPECT_EQ(alice._traceQno, 2);
}

TEST_F(Pause, ReplayLeavesTheLevelForTheDescriptionScreen) {
  for (const Level level : {Level::Meet, Level::Chat}) {
    SCOPED_TRACE(level == Level::Meet ? "meet" : "chat");
    // The first pass ends on the description screen, so the second has to return to choosing a
    // date before it can open a character. The check skips this when no such screen exists.
    if (game.core()._charSel) game.core().anotherDateEvent();
    DateCharacter& girl = openGirl(6);
    start(level);
    // Kept from before the tap, so the parent check below looks at the background of the level
    // that was left, whatever the character's field holds by then.
    const auto background = girl._bckGrnd;
    tapPause();
    const std::size_t adverts = this->adverts().shown().size();
    markEvents();
    tap("replay_btn");

    ASSERT_EQ(newEvents().size(), 1u);
    EXPECT_EQ(newEvents()[0].name, "Replay");
    EXPECT_TRUE(newEvents()[0].parameters.empty());
    EXPECT_FALSE(menuShows());
    EXPECT_EQ(background->parent(), nullptr) << "the level went";
    EXPECT_TRUE(inSelection(girl._charImg)) << "the description screen shows";
    // The last child is drawn on top, so the description is not just present but in front of
    // everything else in the selection.
    EXPECT_EQ(selection().children().back(), girl._charImg);
    EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
    EXPECT_EQ(music(), std::vector<std::string>{"bg_snd"});
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
    EXPECT_TRUE(bannerShown());
    EXPECT_TRUE(advertCame(adverts)) << "the full-screen advert check did not run";
  }
  // The next level start shows the pause button again.
  start(Level::Meet);
  EXPECT_TRUE(GameCore::_pauseBtn->visible());
}

TEST_F(Pause, SwitchSexAndAnotherDateBuildANewChooseADateScreen) {
  struct Case {
    const char* button;
    const char* event;
    int genderAfter;
  };
  // The order matters, since each case starts from the gender the one before left: girls, then the
  // boys' button gives boys, the girls' button gives girls again, and another date keeps them.
  const Case cases[] = {
      {"flirt_boys_btn", "Flirt with Boy - Choose A Date Screen", GameObj::_male},
      {"flirt_girls_btn", "Flirt with Girl - Choose A Date Screen", GameObj::_female},
      {"anotherDate_btn", "Pick Another Date", GameObj::_female},
  };
  firstSave(GameObj::_female);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    open(GameObj::_gender == GameObj::_female ? "_CharSel/_female4" : "_CharSel/_male2");
    start(Level::Meet);
    const auto old = game.core()._charSel;
    tapPause();
    // Held across the tap, because menu() no longer gives this menu once it is closed and its
    // parent is checked below.
    const auto shownMenu = menu();
    const std::size_t adverts = this->adverts().shown().size();
    markEvents();
    tap(c.button);

    // Only the first event is pinned down; building the new screen may report more after it.
    ASSERT_FALSE(newEvents().empty());
    EXPECT_EQ(newEvents()[0].name, c.event);
    EXPECT_EQ(newEvents()[0].parameters, (platform::AnalyticsParameters{{"Source", "Pause Screen"}}));
    EXPECT_NE(game.core()._charSel, old);
    EXPECT_EQ(selection().gender(), c.genderAfter);
    EXPECT_EQ(front(), game.core()._charSel);
    EXPECT_EQ(shownMenu->parent(), nullptr) << "the teardown took the menu away";
    EXPECT_TRUE(selection().children().empty()) << "no level in the new selection";
    EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
    EXPECT_EQ(music(), std::vector<std::string>{"bg_snd"});
    EXPECT_FALSE(GameCore::_pauseBtn->visible());
    EXPECT_TRUE(bannerShown());
    EXPECT_TRUE(advertCame(adverts)) << "the full-screen advert check did not run";
  }
}

// What the player is left with after resume or the back key in the menu.
struct AfterResume {
  std::string state;
  // The list that fills this struct in the test goes by position, so the order of these four flags
  // must match it; swapped flags would still compile.
  bool pauseShown, menuShows, bannerShown, levelThere;
  std::vector<std::string> music;
  std::vector<std::string> events;
  // The defaulted comparison covers each member in turn, so a field added here joins the check
  // without further work.
  bool operator==(const AfterResume&) const = default;
};

TEST_F(Pause, TheBackKeyInTheMenuDoesWhatResumeDoes) {
  std::vector<AfterResume> seen;
  // Resume runs first and becomes seen[0], the reference; the back key's outcome becomes seen[1].
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "back key" : "resume");
    if (game.core()._charSel) game.core().anotherDateEvent();
    DateCharacter& alice = openGirl(4);
    start(Level::Meet);
    tapPause();
    AdHelper::hideBanner();
    markEvents();
    if (back)
      game.pressBack();
    else
      tap("resume_btn");
    std::vector<std::string> events;
    for (const AnalyticsEvent& e : newEvents()) events.push_back(e.name);
    seen.push_back({GameCore::AndroidStates, GameCore::_pauseBtn->visible(), menuShows(), bannerShown(),
                    inSelection(alice._bckGrnd), music(), events});
  }
  // The reference is checked by itself first, otherwise two outcomes that are equally wrong would
  // still compare as equal.
  EXPECT_EQ(seen[0].state, "GAME_SCR");
  EXPECT_TRUE(seen[0].pauseShown);
  EXPECT_TRUE(seen[0] == seen[1]);
}

}  // namespace
}  // namespace coravelle
