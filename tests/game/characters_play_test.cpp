// Whole levels of the date characters played through the conversation engine and on to the end
// screen the level asks for. Each plays as a player would: the character's bubble tapped on, the right (or a
// wrong) reply picked by its text, the rectify step answered, the end popup played out.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "DateFixture.hpp"
#include "main/DialogueContent.hpp"
#include "platform/display/TextField.hpp"

namespace coravelle {
namespace {

using platform::Value;

class CharactersPlay : public test::DateFixture {
 protected:
  void SetUp() override {
    DateFixture::SetUp();
    content = std::make_unique<DialogueContent>(DialogueContent::fromFile(
        std::string(CORAVELLE_RESOURCE_DIR) + "/" + std::string(DialogueContent::kRelativePath)));
  }

  DateCharacter& openCharacter(const std::string& sex, int number) {
    const int gender = sex == "female" ? GameObj::_female : GameObj::_male;
    if (!game.core()._charSel) firstSave(gender);
    if (selection().gender() != gender) game.core().FlirtSelection();
    return open("_CharSel/_" + sex + std::to_string(number));
  }

  // The plain text a reply button shows for a text of the content.
  std::string shown(const std::string& html) {
    const std::string named =
        std::regex_replace(html, std::regex("player name", std::regex::icase), GameCore::_playerName);
    platform::TextField field;
    field.setHtmlText(named);
    return field.text();
  }

  // The topmost piece on the level background that has this child.
  std::shared_ptr<platform::DisplayObject> piece(DateCharacter& c, const char* child) {
    if (!c._bckGrnd) return nullptr;
    const auto& pieces = c._bckGrnd->children();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
      if (auto* p = dynamic_cast<platform::Container*>(it->get()))
        if (auto found = p->find(child)) return found;
    return nullptr;
  }

  // The end screen lying on top of the game, or null.
  std::shared_ptr<platform::Clip> endScreenOnTop() {
    GameCore& core = game.core();
    if (core.numChildren() == 0) return nullptr;
    const auto top = core.children().back();
    for (const auto& screen : {core._levelWinScreen, core._gameWinScreen, core._levelLoseScreen})
      if (screen && screen == top) return screen;
    return nullptr;
  }
  std::string endText() {
    auto top = endScreenOnTop();
    if (!top) return {};
    const char* field = top == game.core()._levelLoseScreen ? "lose_text" : "win_text";
    return top->childAs<platform::TextField>(field)->text();
  }

  // Plays the running level to its end: `right` replies right, the others wrong.
  void play(DateCharacter& c, int right) {
    ASSERT_FALSE(endScreenOnTop()) << "the level starts under an end screen";
    int answered = 0;
    for (int step = 0; step < 400 && !endScreenOnTop(); ++step) {
      if (auto replies = piece(c, "_speechBtn4")) {
        const std::string correct =
            shown(content->field(c._charGender, c._charNumber, c._traceLevel, c._traceQno, "correctAnswer"));
        const bool pickRight = answered++ < right;
        for (int b = 1; b <= 4; ++b) {
          const std::string path = "_speechBtn" + std::to_string(b);
          auto button = piece(c, path.c_str());
          auto text =
              std::dynamic_pointer_cast<platform::Container>(button)->findAs<platform::TextField>("_text");
          if ((text->text() == correct) == pickRight) {
            tapDirect(*button);
            break;
          }
        }
      } else if (auto rectify = piece(c, "_speechBtn1")) {
        tapDirect(*rectify);
      } else if (auto next = piece(c, "_nxtBtn")) {
        tapDirect(*next);
      } else if (auto window = piece(c, "_charIcon")) {
        tapDirect(*window->parent());
      } else {
        game.advance(100);  // the end popup plays
      }
      game.settle();
    }
    ASSERT_TRUE(endScreenOnTop()) << "the level did not end";
  }
  void startMeet(DateCharacter& c) {
    (void)c;
    tap("_meetBtn");
    tap("_welcomeTxt");
  }
  Value onDisk(const std::string& key) { return game.storedOnDisk("coravelle_2", key); }
  // The character's own level-end event, which the end screen's "Level End Screen" follows.
  std::string levelEndEvent() {
    const auto log = game.analyticsLog();
    if (log.size() < 2 || log.back().name != "Level End Screen") return "(no end screen's event last)";
    return log[log.size() - 2].name;
  }

  std::unique_ptr<DialogueContent> content;
};

TEST_F(CharactersPlay, AWonMeetUnlocksTheDateAndAsksForTheLevelWonScreen) {
  DateCharacter& alice = openCharacter("female", 4);
  startMeet(alice);
  ASSERT_NE(GameCore::character, nullptr);
  EXPECT_EQ(GameCore::character->parent(), alice._bckGrnd.get());  // the conversation picture
  EXPECT_EQ(GameCore::character->currentFrame(), 4);
  play(alice, 5);
  EXPECT_EQ(alice._traceLevel, 2);
  EXPECT_EQ(onDisk("femaleCharacter4Stats"), Value::arrayOf({true, false, true}));
  EXPECT_EQ(endScreenOnTop(), game.core()._levelWinScreen);
  // The meet's win text, its level recorded in the win list under girl 4.
  EXPECT_FALSE(endText().empty());
  EXPECT_EQ(endText().find("__"), std::string::npos);
  EXPECT_TRUE(GameCore::winListSO->data().get("female").at(3).get("meet").truthy());
  EXPECT_EQ(levelEndEvent(), "Win Meet Girl 4 - Alice");
  EXPECT_TRUE(GameCore::_pauseBtn->tapEnabled());
  EXPECT_EQ(alice._bckGrnd, nullptr);
}

TEST_F(CharactersPlay, ALostMeetStoresMarkTwoAndTheTryAgainShowsTheInstructionScreen) {
  DateCharacter& alice = openCharacter("female", 4);
  startMeet(alice);
  play(alice, 1);
  EXPECT_EQ(onDisk("femaleCharacter4stat"), Value(2));
  EXPECT_EQ(endScreenOnTop(), game.core()._levelLoseScreen);
  EXPECT_EQ(game.core().scrLvl, 1);
  EXPECT_EQ(game.core()._maleFemaleCharNo, "4");
  tap("btn_tryAgain");
  EXPECT_FALSE(endScreenOnTop());
  EXPECT_TRUE(inSelection(GameCore::_instScreen));
}

TEST_F(CharactersPlay, AChatCharacterPlaysMeetChatAndDateToTheWonMark) {
  DateCharacter& levi = openCharacter("male", 9);
  startMeet(levi);
  EXPECT_EQ(GameCore::_ingameBg->childAs<platform::Clip>("scene")->currentFrame(), 4);
  play(levi, 5);
  EXPECT_TRUE(GameCore::viewChatBtn);
  tap("chatNow_btn");
  EXPECT_EQ(GameCore::pauseBgScr, 19);
  play(levi, 7);
  EXPECT_EQ(onDisk("maleCharacter9Stats"), Value::arrayOf({true, true, true}));
  EXPECT_EQ(levelEndEvent(), "Win Chat Boy 9 - Levi");
  tap("dateNow_btn");
  EXPECT_EQ(GameCore::pauseBgScr, 15);
  play(levi, 10);
  EXPECT_EQ(levi._traceLevel, 4);
  EXPECT_EQ(endScreenOnTop(), game.core()._gameWinScreen);
  EXPECT_EQ(onDisk("wonLevel").at(8), Value(true));
  EXPECT_EQ(onDisk("maleCharacter9stat"), Value(3));
}

TEST_F(CharactersPlay, ALostDateLeavesThePauseTapsAsTheEngineSetThem) {
  data().set("femaleCharacter2Stats", Value::arrayOf({true, false, true}));
  DateCharacter& jessica = openCharacter("female", 2);
  tap("_dateBtn");
  play(jessica, 2);
  EXPECT_EQ(endScreenOnTop(), game.core()._levelLoseScreen);
  EXPECT_EQ(game.core().scrLvl, 3);
  EXPECT_TRUE(GameCore::_pauseBtn->tapEnabled());
  EXPECT_EQ(onDisk("femaleCharacter2stat"), Value(2));
}

TEST_F(CharactersPlay, Boy4MeetsOnSceneTenAndHisWonMeetEventEndsInABlank) {
  DateCharacter& liam = openCharacter("male", 4);
  startMeet(liam);
  EXPECT_EQ(GameCore::pauseBgScr, 10);
  ASSERT_NE(GameCore::character, nullptr);
  EXPECT_EQ(GameCore::character->currentFrame(), 10);
  play(liam, 5);
  EXPECT_EQ(levelEndEvent(), "Win Meet Boy 4 - Liam ");
}

}  // namespace
}  // namespace coravelle
