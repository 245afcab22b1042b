// The choose-a-date screen: its build, the character buttons and status marks, "Game Back",
// the switch of sex and the rebuild.
#include <gtest/gtest.h>

#include "DateFixture.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/FemaleCharacter4.hpp"
#include "main/MaleCharacter10.hpp"
#include "platform/events/Event.hpp"

namespace coravelle {
namespace {

using test::DateFixture;

class Selection : public DateFixture {};

TEST_F(Selection, FirstSaveBuildsTheGirlsScreenWithTheMenuMusic) {
  firstSave(GameObj::_female);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  ASSERT_EQ(SoundManager::callBack().inGameSound.size(), 1u);
  EXPECT_EQ(SoundManager::callBack().inGameSound[0]->linkName(), "bg_snd");
  EXPECT_FALSE(AdHelper::bannerHidden);
  EXPECT_EQ(CharacterSelection::_parent, &game.core());
  EXPECT_EQ(selection().gender(), GameObj::_female);
  EXPECT_EQ(selection().currentCharacter(), nullptr);
  EXPECT_FALSE(game.exists("_genderSelectScreen"));
  EXPECT_EQ(game.core()._genderSelectScreen, nullptr);

  // The container lies on top of the screens, its symbol right beneath it.
  const auto& screens = game.core().children();
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(screens.back().get(), &selection());
  EXPECT_EQ(screens[screens.size() - 2], game.core().femaleSelect);
  EXPECT_EQ(selection().symbol(), game.core().femaleSelect);
  for (int n = 1; n <= 6; ++n) {
    const std::string button = "_female" + std::to_string(n);
    EXPECT_EQ(frame("_CharSel/" + button), n) << button;
    EXPECT_EQ(mark(button), 1) << button;
  }
}

TEST_F(Selection, BoysButtonsShowImagesSevenToSixteen) {
  firstSave(GameObj::_male);
  EXPECT_EQ(selection().symbol(), game.core().maleSelect);
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(frame("_CharSel/_male" + std::to_string(n)), n + 6) << n;
}

TEST_F(Selection, EachButtonMakesItsCharacter) {
  firstSave(GameObj::_female);
  tap("_CharSel/_female4");
  EXPECT_NE(dynamic_cast<FemaleCharacter4*>(selection().currentCharacter().get()), nullptr);
  EXPECT_EQ(Character::_parent.get(), &selection());
  EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  EXPECT_TRUE(inSelection(character()._charImg));

  // Back on the selection the character stays current until the next tap.
  tap("_backBtn");
  EXPECT_NE(dynamic_cast<FemaleCharacter4*>(selection().currentCharacter().get()), nullptr);
  tap("flirtBtn");
  tap("_CharSel/_male10");
  EXPECT_NE(dynamic_cast<MaleCharacter10*>(selection().currentCharacter().get()), nullptr);
}

TEST_F(Selection, MarksComeFromTheStoreAtABuildAndAfterGameBackOnly) {
  firstSave(GameObj::_female);
  // 2, 3 and 4 show as they are; a text, a fraction and a mark beyond the four frames do not.
  platform::Value d = data();
  d.set("femaleCharacter1stat", 2);
  d.set("femaleCharacter2stat", 3);
  d.set("femaleCharacter3stat", 4);
  d.set("femaleCharacter4stat", "4");
  d.set("femaleCharacter5stat", 2.5);
  d.set("femaleCharacter6stat", 9);
  GameCore::sharedObjectData->flush();
  test::LogCapture log;
  relaunchToSelection();
  EXPECT_EQ(log.lines.size(), 1u);  // the mark beyond the four frames
  const std::vector<int> expected = {2, 3, 4, 1, 1, 1};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(mark("_female" + std::to_string(n)), expected[n - 1]) << n;

  // A mark written while a description screen shows appears after its own back button ...
  tap("_CharSel/_female4");
  data().set("femaleCharacter4stat", 2);
  EXPECT_EQ(mark("_female4"), 1);
  tap("_backBtn");
  EXPECT_EQ(mark("_female4"), 2);
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");

  // ... but not after replayDescr closes it: then only from the next "Game Back" or build.
  tap("_CharSel/_female6");
  data().set("femaleCharacter6stat", 4);
  selection().replayDescr();
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
  EXPECT_EQ(selection().numChildren(), 0u);
  EXPECT_EQ(mark("_female6"), 1);
  tap("_CharSel/_female6");
  tap("_backBtn");
  EXPECT_EQ(mark("_female6"), 4);
}

TEST_F(Selection, AGirlsBuildReadsOnlyTheGirlsMarks) {
  firstSave(GameObj::_female);
  tap("flirtBtn");  // to the boys and back, so both symbols exist
  tap("flirtBtn");
  ASSERT_EQ(selection().gender(), GameObj::_female);
  platform::Value d = data();
  for (int n = 1; n <= 10; ++n) d.set("maleCharacter" + std::to_string(n) + "stat", 3);
  d.set("femaleCharacter2stat", 4);
  tap("_CharSel/_female1");
  tap("_backBtn");
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(mark("_female" + std::to_string(n)), n == 2 ? 4 : 1) << n;
  auto male1 = game.core().maleSelect->childAs<platform::Clip>("_CharSel/_male1/_sInfo");
  EXPECT_EQ(male1->currentFrame(), 1);
}

TEST_F(Selection, GirlsBoysGirlsReuseTheSameSymbolAndSetItAnew) {
  firstSave(GameObj::_female);
  const auto girls = game.core().femaleSelect;
  const auto first = game.core()._charSel;
  data().set("femaleCharacter3stat", 2);
  tap("_CharSel/_female3");
  tap("_backBtn");
  ASSERT_EQ(mark("_female3"), 2);

  markEvents();
  tap("flirtBtn");
  EXPECT_EQ(GameObj::_gender, GameObj::_male);
  EXPECT_EQ(game.storedOnDisk("coravelle_2", "gender"), platform::Value(1));
  EXPECT_NE(game.core()._charSel, first);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(selection().symbol(), game.core().maleSelect);

  data().remove("femaleCharacter3stat");
  tap("flirtBtn");
  EXPECT_EQ(game.core().femaleSelect, girls);
  EXPECT_EQ(selection().symbol(), girls);
  EXPECT_EQ(mark("_female3"), 1);  // the build set every mark anew
  EXPECT_EQ(game.storedOnDisk("coravelle_2", "gender"), platform::Value(2));

  const auto events = newEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "Flirt with Boy - Choose A Date Screen");  // girls on offer
  EXPECT_EQ(events[1].name, "Flirt with Girl - Choose A Date Screen");
  for (const auto& e : events)
    EXPECT_EQ(e.parameters, (platform::AnalyticsParameters{{"Source", "Choose a Date screen"}}));
}

TEST_F(Selection, TheRebuildTakesTheLevelAwayAndDropsTheCharacter) {
  firstSave(GameObj::_male);
  tap("_CharSel/_male10");
  std::weak_ptr<Character> boy = selection().currentCharacter();
  tap("_meetBtn");
  tap("_welcomeTxt");  // the instruction screen: the meet starts on the in-game background
  auto old = game.core()._charSel;
  ASSERT_EQ(GameCore::_ingameBg->parent(), old.get());

  game.core().FlirtSelection();  // as the pause menu's switch does
  EXPECT_TRUE(boy.expired());
  EXPECT_EQ(old->numChildren(), 0u);
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(GameCore::_ingameBg->parent(), nullptr);
  EXPECT_EQ(CharacterSelection::_parent, &game.core());
  EXPECT_EQ(selection().gender(), GameObj::_female);
  EXPECT_EQ(SoundManager::callBack().inGameSound.back()->linkName(), "bg_snd");
  // The old selection's buttons no longer answer: a tap on the boys' symbol makes nothing.
  tapDirect(*game.core().maleSelect->child("_CharSel/_male1"));
  EXPECT_EQ(selection().currentCharacter(), nullptr);
}

TEST_F(Selection, ReturningPlayersPlayTearsDownTheOneBeneathTheIntro) {
  firstSave(GameObj::_female);
  auto old = game.core()._charSel;
  game.core().addIntroScreen();  // as the back key lays it over the selection
  tap("playBtn");
  EXPECT_NE(game.core()._charSel, old);
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(game.core().children().back().get(), &selection());
  EXPECT_EQ(GameCore::AndroidStates, "SELECTION_SCR");
}

TEST_F(Selection, ThePassedOnOperationsReachTheCurrentCharacter) {
  firstSave(GameObj::_female);
  tap("_CharSel/_female4");
  selection().onTryAgainMeet();
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
  selection().replayGame();
  EXPECT_FALSE(inSelection(GameCore::_instScreen));
  EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  selection().onTryAgainDate();
  EXPECT_EQ(character()._traceLevel, 3);
  selection().replayGame();
  selection().onTryAgainChat();  // no chat for girl 4: nothing happens
  EXPECT_EQ(character()._traceLevel, 3);
  EXPECT_EQ(GameCore::AndroidStates, "DESCRIPTION_SCR");
  selection().replayDescr();
  EXPECT_EQ(selection().numChildren(), 0u);
}

}  // namespace
}  // namespace coravelle
