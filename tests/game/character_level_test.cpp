// A level of a character played through the real game: the line flow, the rectify step, the
// score against the target, the end popup and the outcome handed back to the character.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/SoundManager.hpp"
#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/random/RandomSource.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using platform::Clip;
using platform::DisplayObject;
using platform::TextField;
using test::GameHarness;

// What a real character does before each level, and what it receives at the level's end.
class TestCharacter : public Character {
 public:
  // A copy of the character's fields at the moment the outcome is handed over. Later changes to
  // the character do not alter it.
  struct Status {
    int traceLevel, score, target;
    bool canChat, canDate, gameWin, gameloose, bgGone, pauseTaps;
    std::string fText, loseText;
  };

  TestCharacter(std::string gender, std::string number) {
    _charGender = std::move(gender);
    _charNumber = std::move(number);
  }

  // The background has to be set and placed before `setupLevel()`, which starts nothing without
  // one. A caller that plays several levels takes the old background off first, since this method
  // only adds.
  void startLevel(int level, int image = 3) {
    _traceLevel = level;
    if (level == 2) {
      // A chat has a background of its own and no conversation picture. The icon number is the
      // frame that the speech bubble's `_charIcon` then shows.
      _bckGrnd = Platform::current().create("ChatBackground");
      _charIconNo = 2;
    } else {
      _bckGrnd = GameCore::ingameBg();
    }
    _parent->addChild(_bckGrnd);
    if (level != 2) setCharConvImg(image);
    setupLevel(this);
    // The targets are 2 of 5 lines for a meet, 5 of 7 for a chat and 8 of 10 for a date.
    _target = level == 1 ? 2 : level == 2 ? 5 : 8;
  }

  // Call this before `startLevel()`, which shows the first line at once from whatever content is
  // set at that time.
  void useContent(const std::string& file) {
    Levels = std::make_shared<const DialogueContent>(
        DialogueContent::fromFile((std::filesystem::path(CORAVELLE_TEST_DATA) / "content" / file).string()));
  }
  // The reference lasts as long as the current content does: a later `useContent()` may destroy
  // the object behind it.
  const DialogueContent& content() const { return *Levels; }
  // Returns the member itself and not a copy, so it reads null once the level has ended. Tests
  // that remove the background through it do so while the level is still running.
  const std::shared_ptr<platform::Clip>& background() const { return _bckGrnd; }

  // Records the outcome and opens no end screen. One entry is added per call, so the size of
  // `statuses` tells how often the outcome was delivered, and an empty list means not yet.
  void updateStatus() override {
    // `bgGone` and the pause flags are read inside the call, because the tests need their values
    // at the moment of the handover and not after it.
    statuses.push_back({_traceLevel, _score, _target, _canChat, _canDate, _gameWin, _gameloose, !_bckGrnd,
                        GameCore::_pauseBtn->tapEnabled() && GameCore::_pauseBtn->tapChildren(), fText,
                        _loseText});
  }

  std::vector<Status> statuses;
};

class CharacterLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    game.boot();
    game.advance(4500);  // past the preloader: the pause button is on the stage
    GameCore::_playerName = "Ana";
    // The background is a static of the game, so it is created just when none exists.
    // `startLevel()` fetches it for meets and dates.
    if (!GameCore::_ingameBg) GameCore::_ingameBg = Platform::current().create("IngameBg");
    // `_parent` is static and shared by the characters. A new clip for each test keeps pieces of
    // an earlier test from being found in this one.
    Character::_parent = std::make_shared<Clip>();
    game.core().addChild(Character::_parent);
  }

  std::shared_ptr<TestCharacter> make(const std::string& gender, const std::string& number) {
    auto made = std::make_shared<TestCharacter>(gender, number);
    return made;
  }

  // Reads the character's current level, so `_traceLevel` must be set first. After a won level it
  // has already moved on, which is why the outcome checks name the level themselves and go to
  // `content()` directly.
  std::string field(const TestCharacter& c, int qno, const char* name) {
    return c.content().field(c._charGender, c._charNumber, c._traceLevel, qno, name);
  }

  // Passes the character's own content along, since it may be a fixture file and not the shipped
  // dialogue.
  void playLine(TestCharacter& c, bool right) { game.playLine(c, right, &c.content()); }

  bool pauseTaps() { return GameCore::_pauseBtn->tapEnabled() && GameCore::_pauseBtn->tapChildren(); }
  bool shows(std::string_view piece) { return game.findPiece(piece) != nullptr; }
  // "(none)" stands for a missing piece or one that is not a text field. That keeps it apart from
  // a field that is there but empty, a case one of the tests expects.
  std::string textOf(std::string_view path) {
    auto field = std::dynamic_pointer_cast<TextField>(game.findPiece(path));
    return field ? field->text() : "(none)";
  }
  // Frames count from 1, so -1 cannot be mistaken for one when the piece is missing.
  int frameOf(std::string_view path) {
    auto clip = std::dynamic_pointer_cast<Clip>(game.findPiece(path));
    return clip ? clip->currentFrame() : -1;
  }

  GameHarness game;
};

// One row of the table: which level to play, how many lines and what target it has, and the state
// the character must be in when the outcome arrives.
struct Outcome {
  const char* gender;
  const char* number;
  int level, lines, target;
  bool win;
  int levelAfter;
  bool canChat, canDate, gameWin, gameloose, pauseTapsAfter;
};

// The score equal to the target wins and one fewer loses, for each kind of level, with what the
// character then receives.
TEST_F(CharacterLevel, ScoreAgainstTargetDecidesEachKindOfLevel) {
  // Each kind of level is won with exactly the target and lost with one fewer. A win moves the
  // level number on by one, a loss leaves it. The pause button's taps are back on at the handover
  // just for the lost date.
  const Outcome outcomes[] = {
      {"male", "1", 1, 5, 2, true, 2, true, false, false, false, false},
      {"male", "1", 1, 5, 2, false, 1, false, false, false, false, false},
      {"male", "6", 2, 7, 5, true, 3, false, true, false, false, false},
      {"male", "6", 2, 7, 5, false, 2, false, false, false, false, false},
      {"female", "1", 3, 10, 8, true, 4, false, false, true, false, false},
      {"female", "1", 3, 10, 8, false, 3, false, false, false, true, true},
      {"female", "6", 3, 10, 8, true, 4, false, false, true, false, false},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(std::string(o.gender) + " " + o.number + " level " + std::to_string(o.level) +
                 (o.win ? " won" : " lost"));
    auto c = make(o.gender, o.number);
    c->startLevel(o.level);
    const int rights = o.win ? o.target : o.target - 1;
    for (int line = 1; line <= o.lines; ++line) {
      // Makes sure that one `playLine()` moves on by exactly one line, so the count of right
      // replies below is what was meant.
      ASSERT_EQ(c->_traceQno, line);
      playLine(*c, line <= rights);
      if (line < o.lines) {
        EXPECT_FALSE(shows("_popUp"));
      }
    }
    ASSERT_TRUE(shows("_popUp"));
    EXPECT_FALSE(pauseTaps()) << "the pause button takes taps while the popup plays";
    // Partway through the popup the level is not over for the character: the music still plays and
    // no outcome has come.
    game.advance(500);
    EXPECT_EQ(SoundManager::callBack().inGameSound.size(), 1u) << "the music plays on under the popup";
    EXPECT_TRUE(c->statuses.empty());
    // Frame 2 is a right reply and frame 3 a wrong one. The target is below the number of lines in
    // these rows, so the last line is answered wrong even in a won level.
    EXPECT_EQ(frameOf("_lifeTracker/_heart" + std::to_string(o.lines)), o.lines <= rights ? 2 : 3);
    EXPECT_TRUE(c->statuses.empty());
    game.playPopupToEnd();
    // Exactly one handover; a second one would advance a won level twice.
    ASSERT_EQ(c->statuses.size(), 1u);
    const auto& s = c->statuses[0];
    EXPECT_EQ(s.score, rights);
    EXPECT_EQ(s.traceLevel, o.levelAfter);
    EXPECT_EQ(s.canChat, o.canChat);
    EXPECT_EQ(s.canDate, o.canDate);
    EXPECT_EQ(s.gameWin, o.gameWin);
    EXPECT_EQ(s.gameloose, o.gameloose);
    EXPECT_TRUE(s.bgGone);
    EXPECT_EQ(s.pauseTaps, o.pauseTapsAfter);
    // The level comes from the row and not from the character, whose number has already gone up
    // after a win.
    const std::string winText = c->content().field(o.gender, o.number, o.level, o.lines, "wintext");
    EXPECT_FALSE(winText.empty());
    // The suffix is the level that was played: a won meet gives "__1" although the character now
    // stands at level 2. The win text and the lose text are both handed over, whatever the
    // outcome.
    EXPECT_EQ(s.fText, winText + "__" + std::to_string(o.level));
    EXPECT_EQ(s.loseText, c->content().field(o.gender, o.number, o.level, o.lines, "losetext"));
    EXPECT_FALSE(shows("_lifeTracker"));
    EXPECT_TRUE(SoundManager::callBack().inGameSound.empty()) << "the music stops at the popup's end";
    const auto events = game.analyticsEvents();
    // `o` refers into the array, so the pointer difference is the row's index. In the third row it
    // is 2, plus 1 makes 3: one event for each level finished so far.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Level End Screen"), &o - outcomes + 1);
    // Without this the taps would still be off in the next row, and its check that the popup turns
    // them off would pass for the wrong reason.
    GameCore::_pauseBtn->setTapEnabled(true);  // as the character does after its end screen
    GameCore::_pauseBtn->setTapChildren(true);
  }
}

TEST_F(CharacterLevel, EachCharacterIsAnOpeningAndEachLevelHasItsMusic) {
  // Booting may have logged events already, so the test compares against this count and not
  // against zero.
  const auto before = game.analyticsEvents();
  auto c = make("male", "6");
  auto events = game.analyticsEvents();
  ASSERT_EQ(events.size(), before.size() + 1);
  EXPECT_EQ(events.back(), "Level Start Screen");
  const std::pair<int, const char*> levels[] = {{1, "Meet_snd"}, {2, "Chat_snd"}, {3, "Date_snd"}};
  for (const auto& [level, music] : levels) {
    c->startLevel(level);
    // One sound, not two: the music of the level before must have stopped when this one started.
    ASSERT_EQ(SoundManager::callBack().inGameSound.size(), 1u);
    EXPECT_EQ(SoundManager::callBack().inGameSound[0]->linkName(), music);
    EXPECT_EQ(c->_score, 0);
    EXPECT_EQ(c->_traceQno, 1);
    // Takes the finished level off the display so that the next start does not stack a second
    // background on it.
    c->background()->removeFromParent();
  }
  EXPECT_EQ(game.analyticsEvents().size(), before.size() + 1) << "a level start logs nothing here";
}

TEST_F(CharacterLevel, EachLayoutPutsTheRepliesWhereItsTableSays) {
  auto c = make("male", "1");
  for (int layout = 1; layout <= 4; ++layout) {
    SCOPED_TRACE(layout);
    game.scriptReplyLayout(layout);
    c->startLevel(1);  // line 1 opens with the replies
    // Index 0 is the right reply and 1 to 3 are the options. An entry of `kReplyLayouts` is an
    // index into this array: row `layout - 1`, column `b` names the reply that belongs on button
    // `b + 1`.
    const std::string replies[4] = {field(*c, 1, "correctAnswer"), field(*c, 1, "option1"),
                                    field(*c, 1, "option2"), field(*c, 1, "option3")};
    const auto texts = game.replyTexts();
    ASSERT_EQ(texts.size(), 4u);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(texts[b], replies[kReplyLayouts[layout - 1][b]]) << "button " << b + 1;
    }
    // Picks the reply by its text, so the score shows that the right one counts on whichever
    // button the layout put it.
    game.answerReply(replies[0], true);
    EXPECT_EQ(c->_score, 1);
    EXPECT_EQ(frameOf("_lifeTracker/_heart1"), 2);
    EXPECT_EQ(frameOf("_charConvImg/mc"), 2);
    EXPECT_EQ(textOf("_charSpeechBubble/_text"), field(*c, 1, "charCResponse"));
    c->background()->removeFromParent();
  }
}

TEST_F(CharacterLevel, TheDrawGivesEveryLayoutAndNoOther) {
  auto c = make("male", "1");
  // The expected values follow 1 + floor(draw × 4). A draw of 0.2499 gives 0.9996 and so layout 1,
  // while 0.25 gives exactly 1 and so layout 2. The last pair shows that a draw just below 1 still
  // stays within 4.
  const std::pair<double, int> draws[] = {{0.0, 1}, {0.2499, 1}, {0.25, 2},
                                          {0.5, 3}, {0.75, 4},   {0.99999, 4}};
  for (const auto& [draw, layout] : draws) {
    // Scripts the value that the next call to `randomRange()` draws.
    game.random().push(draw);
    EXPECT_EQ(c->randomRange(1, 4), layout) << draw;
  }
}

TEST_F(CharacterLevel, RepliesSitByTheLinesTheirTextsTake) {
  // Replies and amends of one, two and three lines, measured with the game's fonts.
  auto c = make("male", "1");
  c->useContent("engine_long_texts.xml");
  game.scriptReplyLayout(1);
  c->startLevel(1);
  const int lines[4] = {3, 2, 1, 2};  // layout 1: the right reply, then options 1 to 3
  for (int b = 1; b <= 4; ++b) {
    SCOPED_TRACE(b);
    auto field = std::dynamic_pointer_cast<TextField>(
        game.findPiece("_playerSpeechBubble/_speechBtn" + std::to_string(b) + "/_text"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->numLines(), lines[b - 1]);
    // The more lines a text takes, the higher it starts: -12 for one line, -20 for two and -40 for
    // three. Button 1 has three lines, so its field must sit at -40.
    EXPECT_EQ(field->y(), lines[b - 1] == 1 ? -12 : lines[b - 1] == 2 ? -20 : -40);
  }
  // The text names the line's right reply, and `false` asks for a wrong one to be tapped. A wrong
  // reply is needed here, as it is what leads to the rectify step.
  game.answerReply(field(*c, 1, "correctAnswer"), false);
  game.tapCharacterBubble();
  // The same offsets as for the replies: -40 is the three-line position and -20 the two-line one.
  const double rectify[2] = {-40, -20};
  for (int b = 1; b <= 2; ++b) {
    auto field = std::dynamic_pointer_cast<TextField>(
        game.findPiece("_playerRectfSB/_speechBtn" + std::to_string(b) + "/_text"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->y(), rectify[b - 1]) << "rectify reply " << b << " of " << field->numLines() << " lines";
  }
}

// The fixture's meet: the placeholder in mixed capitals in every text, an empty answer to a wrong
// reply, rectify steps with two, one and no replies and one with an empty answer, and a last
// line without a win text.
class FixtureLevel : public CharacterLevel {
 protected:
  // The base class sets the player's name first, and the level starts last. Its opening text
  // already contains the name, so a later change of name would not be seen in it.
  void SetUp() override {
    CharacterLevel::SetUp();
    c = make("male", "1");
    c->useContent("engine_cases.xml");
    c->startLevel(1);
  }
  std::shared_ptr<TestCharacter> c;
};

TEST_F(FixtureLevel, ThePlayersNameStandsInEveryTextShown) {
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "Hi Ana, is it really Ana?");
  game.tapCharacterBubble();
  const auto texts = game.replyTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Yes, Ana & Ana"), texts.end());
  // A wrong reply whose answer is empty goes on to the rectify step at once.
  game.answerReply("Yes, Ana & Ana", false);
  // The heart is marked wrong at once, although no answer bubble follows to tap away.
  EXPECT_EQ(frameOf("_lifeTracker/_heart1"), 3);
  EXPECT_FALSE(shows("_charSpeechBubble"));
  // `replyTexts()` now reads the rectify replies, so the expected list has two entries and not
  // four.
  EXPECT_EQ(game.replyTexts(), (std::vector<std::string>{"Sorry, Ana here", "Forgive me"}));
  EXPECT_TRUE(game.findPiece("_playerRectfSB/_speechBtn2")->visible());
  game.tapRectifyReply(2);
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "Fine, Ana.");
  // Making amends changes neither the score nor the heart: a wrong reply stays wrong for the rest
  // of the level.
  EXPECT_EQ(c->_score, 0);
  EXPECT_EQ(frameOf("_lifeTracker/_heart1"), 3);
  EXPECT_EQ(frameOf("_charConvImg/mc"), 1) << "the rectify step shows the neutral face";
  game.tapCharacterBubble();
  EXPECT_EQ(c->_traceQno, 2);
}

TEST_F(FixtureLevel, ARightReplyWithAnAmpersandCountsByItsText) {
  game.tapCharacterBubble();
  // The reply holds an ampersand both in its own text and between two inserted names. It has to
  // compare equal to the right answer after the name is filled in, or a right tap would score
  // nothing.
  game.answerReply("Yes, Ana & Ana", true);
  EXPECT_EQ(c->_score, 1);
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "Well, Ana. Nice.");
}

TEST_F(FixtureLevel, RectifyStepsWithOneNoneAndAnEmptyAnswer) {
  game.tapCharacterBubble();
  game.answerReply("Yes, Ana & Ana", true);
  game.tapCharacterBubble();
  // Line 2: one amends reply; the second button is hidden.
  game.answerReply("Right two", false);
  game.tapCharacterBubble();
  EXPECT_EQ(game.replyTexts().at(0), "Only one amends");
  // The button stays in the bubble and is hidden, so the test asks for its visibility and not for
  // its absence.
  EXPECT_FALSE(game.findPiece("_playerRectfSB/_speechBtn2")->visible());
  game.tapRectifyReply(1);
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "Answer to the one");
  game.tapCharacterBubble();
  // Line 3: no rectify step; the wrong answer leads straight to the next line.
  ASSERT_EQ(c->_traceQno, 3);
  game.answerReply("Right three", false);
  game.tapCharacterBubble();
  EXPECT_FALSE(shows("_playerRectfSB"));
  ASSERT_EQ(c->_traceQno, 4);
  // Line 4: an empty rectify answer ends the line as soon as a reply is tapped.
  game.answerReply("Right four", false);
  game.tapCharacterBubble();
  EXPECT_TRUE(game.findPiece("_playerRectfSB/_speechBtn2")->visible());
  game.tapRectifyReply(1);
  EXPECT_FALSE(shows("_charSpeechBubble"));
  EXPECT_EQ(c->_traceQno, 5);
  EXPECT_TRUE(shows("_playerSpeechBubble"));
  EXPECT_EQ(c->_score, 1);
}

TEST_F(FixtureLevel, AWonLevelWithoutAWinTextPausesOnTheEmptyBubble) {
  game.tapCharacterBubble();
  game.answerReply("Yes, Ana & Ana", true);
  game.tapCharacterBubble();
  game.answerReply("Right two", true);
  game.tapCharacterBubble();
  game.answerReply("Right three", false);
  game.tapCharacterBubble();
  game.answerReply("Right four", false);
  game.tapCharacterBubble();
  game.tapRectifyReply(1);
  game.answerReply("Right five", false);
  game.tapCharacterBubble();
  game.tapRectifyReply(1);
  game.tapCharacterBubble();  // "Heard five"
  ASSERT_TRUE(shows("_charSpeechBubble"));
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "");
  EXPECT_FALSE(shows("_popUp"));
  game.tapCharacterBubble();
  EXPECT_FALSE(shows("_charSpeechBubble"));
  ASSERT_TRUE(shows("_popUp"));
  game.playPopupToEnd();
  ASSERT_EQ(c->statuses.size(), 1u);
  // The empty win text still gets its level suffix, so the handed-over string is not empty.
  EXPECT_EQ(c->statuses[0].fText, "__1");
  EXPECT_EQ(c->statuses[0].loseText, "Lost it");
  EXPECT_EQ(c->statuses[0].traceLevel, 2);
}

TEST_F(CharacterLevel, ANameWithMarkupShowsAsTypedAndTheRightReplyStillCounts) {
  GameCore::_playerName = "Bo <3 & Co";
  auto c = make("male", "1");
  c->useContent("engine_cases.xml");
  c->startLevel(1);
  EXPECT_EQ(textOf("_charSpeechBubble/_text"), "Hi Bo <3 & Co, is it really Bo <3 & Co?");
  game.tapCharacterBubble();
  const auto texts = game.replyTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Yes, Bo <3 & Co & Bo <3 & Co"), texts.end());
  // The reply is passed with the name's special signs written as entities, while the bubble and
  // the buttons show them as typed. The point shows that the comparison works across the two
  // forms.
  game.answerReply("Yes, Bo &lt;3 &amp; Co &amp; Bo &lt;3 &amp; Co", true);
  EXPECT_EQ(c->_score, 1);
}

TEST_F(CharacterLevel, AnEmptyQuestionOpensWithTheReplies) {
  auto c = make("male", "1");
  // The first question of this character's meet is empty, so the character's bubble is skipped and
  // the player's replies come first.
  c->startLevel(1);
  EXPECT_TRUE(shows("_playerSpeechBubble"));
  EXPECT_FALSE(shows("_charSpeechBubble"));
  EXPECT_TRUE(shows("_charConvImg"));
  EXPECT_TRUE(shows("_lifeTracker"));
}

TEST_F(CharacterLevel, TheChatWindowStaysThroughAChatAndTheLosePopupCoversIt) {
  auto c = make("male", "6");
  c->startLevel(2);
  EXPECT_FALSE(shows("_charConvImg")) << "a chat shows no conversation picture";
  playLine(*c, true);
  ASSERT_TRUE(shows("_charSpeechBubble"));
  // The frame comes from `_charIconNo`, which `startLevel()` sets to 2 for a chat.
  EXPECT_EQ(frameOf("_charSpeechBubble/_charIcon"), 2);
  for (int line = 2; line <= 7; ++line) {
    // In a meet the character's bubble is gone while the replies show. In a chat it is the window
    // itself and has to remain from line to line.
    EXPECT_TRUE(shows("_charSpeechBubble")) << "line " << line;
    playLine(*c, false);
  }
  ASSERT_TRUE(shows("_popUp"));
  EXPECT_TRUE(shows("_charSpeechBubble"));
  const auto& pieces = c->background()->children();
  // The last child is drawn on top, so this is what makes the popup cover the chat window that is
  // still there. One right reply of seven is below the target of 5, so it is the lose popup.
  EXPECT_EQ(pieces.back()->name(), "_popUp");
  game.playPopupToEnd();
  EXPECT_EQ(c->statuses.size(), 1u);
}

TEST_F(CharacterLevel, AWonChatShowsItsPopupWithoutTheWindow) {
  auto c = make("male", "6");
  c->startLevel(1);  // the conversation picture is placed for the meet, then left behind
  c->background()->removeFromParent();
  // Holds the picture left from the meet. The wrong reply in the chat below would change its face
  // if the chat still reached it, so frame 1 shows that it does not.
  const auto picture = GameCore::character;
  ASSERT_TRUE(picture);
  c->startLevel(2);
  playLine(*c, false);
  EXPECT_EQ(picture->childAs<Clip>("mc")->currentFrame(), 1) << "a chat changes no picture";
  // Six right of seven is above the target of 5, so the chat is won in spite of the wrong first
  // line.
  for (int line = 2; line <= 7; ++line) playLine(*c, true);
  ASSERT_TRUE(shows("_popUp"));
  EXPECT_FALSE(shows("_charSpeechBubble"));
  game.playPopupToEnd();
  ASSERT_EQ(c->statuses.size(), 1u);
  EXPECT_TRUE(c->statuses[0].canDate);
  EXPECT_EQ(c->statuses[0].fText, c->content().field("male", "6", 2, 7, "wintext") + "__2");
}

TEST_F(CharacterLevel, ASecondTapOnTheSameTargetDoesNothing) {
  auto c = make("male", "1");
  game.scriptReplyLayout(1);
  c->startLevel(1);
  const auto reply = game.findPiece("_playerSpeechBubble/_speechBtn1");
  // The taps are sent straight to the kept object. That way a second one reaches the button even
  // after the first has moved the level on, as a quick double tap could.
  platform::Event tap(platform::Event::TAP);
  reply->dispatch(tap);
  EXPECT_EQ(c->_score, 1);
  platform::Event again(platform::Event::TAP);
  reply->dispatch(again);
  EXPECT_EQ(c->_score, 1);
  EXPECT_EQ(c->_traceQno, 1);
  const auto next = game.findPiece("_charSpeechBubble/_nxtBtn");
  ASSERT_TRUE(next);
  platform::Event onAnswer(platform::Event::TAP);
  next->dispatch(onAnswer);
  ASSERT_EQ(c->_traceQno, 2);  // line 2 opens with the character speaking
  platform::Event onQuestion(platform::Event::TAP);
  next->dispatch(onQuestion);
  EXPECT_TRUE(shows("_playerSpeechBubble"));
  platform::Event twice(platform::Event::TAP);
  next->dispatch(twice);  // the question's wait is over: nothing moves on
  EXPECT_TRUE(shows("_playerSpeechBubble"));
  EXPECT_EQ(c->_traceQno, 2);
}

TEST_F(CharacterLevel, LeavingDuringThePopupAbandonsTheLevel) {
  auto c = make("male", "1");
  c->startLevel(1);
  // The level is won by score, so the unchanged level number and `_canChat` at the end show that
  // the win was abandoned and not merely lost.
  for (int line = 1; line <= 5; ++line) playLine(*c, true);
  ASSERT_TRUE(shows("_popUp"));
  EXPECT_FALSE(pauseTaps());
  game.advance(300);
  // What replayGame does: the level background off the selection.
  c->background()->removeFromParent();
  c->_bckGrnd.reset();
  // Checked before any time passes: the removal itself must free the button, not the end of the
  // popup.
  EXPECT_TRUE(pauseTaps());
  // Long enough for the popup to have ended, had it still been running; no outcome may have come
  // from it.
  game.advance(5000);
  EXPECT_TRUE(c->statuses.empty());
  EXPECT_EQ(c->_traceLevel, 1);
  EXPECT_FALSE(c->_canChat);
  EXPECT_TRUE(pauseTaps());
}

TEST_F(CharacterLevel, ACharacterGoneDuringItsPopupFreesThePauseButton) {
  auto c = make("male", "1");
  c->startLevel(1);
  for (int line = 1; line <= 5; ++line) playLine(*c, false);
  ASSERT_TRUE(shows("_popUp"));
  EXPECT_FALSE(pauseTaps());
  // Drops the test's reference during the popup. The button has to be usable again at once, since
  // no end of the popup will come to free it.
  c.reset();
  EXPECT_TRUE(pauseTaps());
  game.advance(3000);  // the popup's frames reach no character
}

TEST_F(CharacterLevel, NoLevelWithoutABackground) {
  // Gives the test a way to call `setupLevel()` alone, without the background that `startLevel()`
  // would place first.
  struct Bare : TestCharacter {
    using TestCharacter::TestCharacter;
    void tryStart() { setupLevel(this); }
  };
  auto c = std::make_shared<Bare>("male", "1");
  // The music and the score of 3 are markers. A level that did start would set the score to 0 and
  // play its own music, so both surviving shows that the call did nothing.
  SoundManager::callBack().playSound("bg_snd", true);
  c->_score = 3;
  c->tryStart();
  EXPECT_EQ(c->_score, 3);
  ASSERT_EQ(SoundManager::callBack().inGameSound.size(), 1u);
  EXPECT_EQ(SoundManager::callBack().inGameSound[0]->linkName(), "bg_snd");
  EXPECT_FALSE(shows("_lifeTracker"));
}

// ---- The shipped dialogue as written ----

// A right reply holding a bare ampersand (boy 3's meet, line 5) counts as right when tapped.
TEST_F(CharacterLevel, TheShippedRightReplyWithABareAmpersandCounts) {
  auto c = make("male", "3");
  c->startLevel(1);
  for (int line = 1; line <= 4; ++line) game.playLine(*c, true);
  ASSERT_EQ(c->_traceQno, 5);
  const std::string correct = field(*c, 5, "correctAnswer");
  // Guards the test itself: if the dialogue no longer had the bare ampersand here, the rest would
  // pass without testing it.
  ASSERT_NE(correct.find(" & "), std::string::npos) << "the shipped line changed: " << correct;
  // A line without a question opens with its replies, and then there is no bubble to tap.
  if (!field(*c, 5, "question").empty()) game.tapCharacterBubble();
  const auto texts = game.replyTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), correct), texts.end()) << "the reply shows as written";
  game.answerReply(correct, true);
  EXPECT_EQ(c->_score, 5);
  EXPECT_EQ(frameOf("_lifeTracker/_heart5"), 2);
}

// The dates whose last line's end value has a blank before its section (boys 2, 4 and 5) end
// after that line, won and lost alike.
TEST_F(CharacterLevel, TheShippedDatesWithABlankBeforeTheirEndValueEndOnTheirLastLine) {
  for (const char* number : {"2", "4", "5"}) {
    for (const bool win : {true, false}) {
      SCOPED_TRACE(std::string("boy ") + number + (win ? " won" : " lost"));
      auto c = make("male", number);
      c->startLevel(3);
      for (int line = 1; line <= 10; ++line) {
        // Checked before each line, so a date that ends too early is reported with the line at
        // which it happened.
        EXPECT_FALSE(shows("_popUp")) << "ended before line " << line;
        game.playLine(*c, win || line > 3);  // lost: seven right of the eight needed
      }
      ASSERT_TRUE(shows("_popUp")) << "no end popup after line 10";
      game.playPopupToEnd();
      ASSERT_EQ(c->statuses.size(), 1u);
      EXPECT_EQ(c->statuses[0].traceLevel, win ? 4 : 3);
      // The test character has no end screen that would turn the taps on again, so this is done
      // here before the next date.
      GameCore::_pauseBtn->setTapEnabled(true);
      GameCore::_pauseBtn->setTapChildren(true);
    }
  }
}

}  // namespace
}  // namespace coravelle

namespace coravelle {
namespace {

// Screenshots of the level's states for a person to look at, when CORAVELLE_SHOTS names a folder.
TEST_F(CharacterLevel, Screenshots) {
  const char* dir = std::getenv("CORAVELLE_SHOTS");
  // The test writes files for a person and checks nothing, so an ordinary run skips it.
  if (!dir) GTEST_SKIP() << "set CORAVELLE_SHOTS to a folder to write them";
  const std::filesystem::path out(dir);
  // The first line of the date with the longest reply.
  auto c = make("female", "1");
  // Set by hand before the level starts, because `field()` looks up the texts of the character's
  // current level.
  c->_traceLevel = 3;
  // The search keeps the first line with the longest reply, since a later one must be strictly
  // longer. Length is counted in bytes, not in drawn width.
  int longest = 1;
  std::size_t most = 0;
  for (int q = 1; q <= 10; ++q)
    for (const char* f : {"correctAnswer", "option1", "option2", "option3"})
      if (field(*c, q, f).size() > most) most = field(*c, q, f).size(), longest = q;
  c->startLevel(3, 11);
  while (c->_traceQno < longest) playLine(*c, true);
  // The question is photographed if the line has one, and tapped away so that the next picture
  // shows the replies.
  if (!field(*c, longest, "question").empty()) {
    game.screenshot(out / "date-question.png");
    game.tapCharacterBubble();
  }
  game.screenshot(out / "date-long-replies.png");
  game.answerReply(field(*c, longest, "correctAnswer"), false);
  game.screenshot(out / "date-wrong-answer.png");
  game.tapCharacterBubble();
  game.screenshot(out / "date-rectify.png");
  // Clears the date off the display, or it would still be there under the next character's level.
  c->background()->removeFromParent();

  // The longest texts a line can hold: replies and amends of three lines.
  auto longest3 = make("male", "1");
  longest3->useContent("engine_long_texts.xml");
  game.scriptReplyLayout(2);
  longest3->startLevel(1, 1);
  game.screenshot(out / "meet-three-line-replies.png");
  game.answerReply(field(*longest3, 1, "correctAnswer"), false);
  game.tapCharacterBubble();
  game.screenshot(out / "meet-three-line-rectify.png");
  game.tapRectifyReply(1);
  longest3->background()->removeFromParent();

  auto chat = make("male", "6");
  chat->startLevel(2);
  // A mix of right and wrong replies, so that the picture shows hearts of both kinds.
  for (int line = 1; line <= 3; ++line) playLine(*chat, line != 2);
  game.screenshot(out / "chat-replies.png");
  if (!field(*chat, 4, "question").empty()) game.tapCharacterBubble();
  game.answerReply(field(*chat, 4, "correctAnswer"), true);
  game.screenshot(out / "chat-answer.png");
  game.tapCharacterBubble();
  for (int line = 5; line <= 7; ++line) playLine(*chat, false);
  // Lets the popup play partway, so that the picture is taken in the middle of it.
  game.advance(700);
  game.screenshot(out / "chat-lose-popup.png");
  // Finishes the popup, so that the chat is over before the meet starts.
  game.playPopupToEnd();

  auto meet = make("male", "1");
  meet->startLevel(1, 1);
  for (int line = 1; line <= 5; ++line) playLine(*meet, true);
  game.advance(700);
  game.screenshot(out / "meet-win-popup.png");
  game.playPopupToEnd();
}

}  // namespace
}  // namespace coravelle
