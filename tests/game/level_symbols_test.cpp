// What the conversation engine and the end screens expect of the level pieces' and end
// screens' art beyond their names: reply texts measured with the real fonts fall in the bands
// that pick their offsets and stay on their buttons, the character's texts centre on their
// bubbles, the end popups play once, and the end screens' stacked buttons and panels are
// drawn so that hiding one shows the other.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace fs = std::filesystem;
using platform::Clip;
using platform::DisplayObject;
using platform::Rect;
using platform::SymbolLibrary;
using platform::TextField;

namespace {

// Replies of five to a hundred characters: the shortest, a typical long one, and the widest a
// hundred characters can be, which must still take no more than three lines.
const std::string kOneLine = "Okay.";
const std::string kTwoLines =
    "Honestly? You were scowling at eleven across like it owed you money. I wanted to know you.";
const std::string kThreeLines =
    "WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WWWWW WW";

// The offsets the engine gives a reply's text, by the lines it takes.
double offsetFor(int lines) {
  return lines == 1 ? -12 : lines == 2 ? -20 : -40;
}

class LevelSymbols : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TextField::setDefaultMeasurer(std::make_shared<platform::PangoTextEngine>());
    library_ = std::make_unique<SymbolLibrary>(
        SymbolLibrary::load(fs::path(CORAVELLE_RESOURCE_DIR) / "symbols", {}));
  }
  static void TearDownTestSuite() {
    library_.reset();
    TextField::setDefaultMeasurer(nullptr);
  }
  static const SymbolLibrary& library() { return *library_; }

  static std::shared_ptr<DisplayObject> child(const std::shared_ptr<Clip>& clip, const std::string& path) {
    auto found = clip->find(path);
    EXPECT_TRUE(found) << "no " << path;
    return found;
  }

 private:
  static inline std::unique_ptr<SymbolLibrary> library_;
};

TEST_F(LevelSymbols, ReplyTextsFallInTheirBandsAndStayOnTheirButtons) {
  const std::vector<std::pair<std::string, int>> bubbles = {
      {"SpeechBubbleBg", 4}, {"PlayerChatBubble", 4}, {"PlayerRectfSpeechBubble", 2}, {"PlayerChatRect", 2}};
  const std::vector<std::pair<std::string, int>> texts = {{kOneLine, 1}, {kTwoLines, 2}, {kThreeLines, 3}};
  for (const auto& [symbol, buttons] : bubbles) {
    const std::shared_ptr<Clip> bubble = library().create(symbol);
    for (int b = 1; b <= buttons; ++b) {
      const std::string name = "_speechBtn" + std::to_string(b);
      SCOPED_TRACE(symbol + "/" + name);
      const auto button = std::dynamic_pointer_cast<Clip>(child(bubble, name));
      ASSERT_TRUE(button);
      const auto field = std::dynamic_pointer_cast<TextField>(child(button, "_text"));
      ASSERT_TRUE(field);
      // The button's face without its text: the art below the field.
      field->setHtmlText("");
      const Rect face = button->localBounds();
      for (const auto& [text, lines] : texts) {
        SCOPED_TRACE(text);
        field->setHtmlText(text);
        ASSERT_EQ(field->numLines(), lines);
        const double height = field->height();
        switch (lines) {
          case 1:
            EXPECT_LT(height, 32);  // below both buttons' lowest thresholds
            break;
          case 2:  // -20 on every reply button and on the rectify buttons
            EXPECT_GE(height, 38.85);
            EXPECT_LT(height, 49);
            break;
          default:  // -40 on every button
            EXPECT_GE(height, 53);
            break;
        }
        field->setY(offsetFor(lines));
        EXPECT_GE(field->y(), face.y) << "text above the button";
        EXPECT_LE(field->y() + height, face.y + face.height) << "text below the button";
        EXPECT_GE(field->x(), face.x);
        EXPECT_LE(field->x() + field->width(), face.x + face.width);
      }
    }
  }
}

// The engine puts the text's top at the background's top + half its height - half the text's
// height; a long answer must then still lie on the bubble.
TEST_F(LevelSymbols, CharacterTextsCentreOnTheirBubbles) {
  const std::string answer =
      "My coffee’s gone cold – the universe telling me to leave. Unless you’d like to finish this over "
      "dinner? "
      "Friday, the Lantern? I know a table by the window.";
  for (const std::string symbol : {"CharSpeechBubble", "CharChatWindow"}) {
    SCOPED_TRACE(symbol);
    const std::shared_ptr<Clip> bubble = library().create(symbol);
    const auto field = std::dynamic_pointer_cast<TextField>(child(bubble, "_text"));
    const auto background = child(bubble, "speech_bg");
    ASSERT_TRUE(field && background);
    EXPECT_TRUE(field->wordWrap());
    EXPECT_EQ(field->autoSize(), platform::TextAutoSize::Center);
    field->setHtmlText(answer);
    field->setY(background->y() + background->height() / 2 - field->height() / 2);
    const Rect area = background->boundsIn(bubble.get());
    const Rect text = field->boundsIn(bubble.get());
    EXPECT_GE(text.x, area.x);
    EXPECT_LE(text.x + text.width, area.x + area.width);
    EXPECT_GE(text.y, area.y);
    EXPECT_LE(text.y + text.height, area.y + area.height);
  }
}

// The chat window has no next button: a tap anywhere on it must report the window itself, as
// must a tap anywhere on a meet's or a date's bubble, whose next button covers the bubble.
TEST_F(LevelSymbols, CharacterBubblesTakeTheTapAnywhere) {
  const std::shared_ptr<Clip> window = library().create("CharChatWindow");
  EXPECT_TRUE(window->buttonMode());
  EXPECT_EQ(window->find("_nxtBtn"), nullptr);
  const std::shared_ptr<Clip> bubble = library().create("CharSpeechBubble");
  const Rect next = child(bubble, "_nxtBtn")->boundsIn(bubble.get());
  const Rect body = child(bubble, "speech_bg")->boundsIn(bubble.get());
  // The background's rectangle holds the tail and the shadow too; the button covers the body.
  EXPECT_GE(next.width * next.height, 0.75 * body.width * body.height);
  EXPECT_TRUE(next.contains({body.x + body.width / 2, body.y + body.height / 2}));
}

TEST_F(LevelSymbols, EndPopupsPlayOnceForAboutASecondAndAHalf) {
  for (const std::string symbol : {"Winpopup", "LosePopup"}) {
    SCOPED_TRACE(symbol);
    const std::shared_ptr<Clip> popup = library().create(symbol);
    EXPECT_TRUE(popup->isPlaying());
    EXPECT_FALSE(popup->looping());
    EXPECT_NEAR(popup->totalFrames() / library().fps(), 1.5, 0.25);
  }
}

TEST_F(LevelSymbols, EndScreensStackTheButtonsTheGameSwaps) {
  struct Pair {
    std::string symbol, below, above;
  };
  // The game hides one of each pair; the other must then show in the same place. chatNow_btn
  // lies under dateNow_btn, so hiding date-now leaves chat-now.
  const std::vector<Pair> pairs = {{"WinScreen", "chatNow_btn", "dateNow_btn"},
                                   {"WinScreen", "flirt_girls_btn", "flirt_boys_btn"},
                                   {"GameWinScreen", "flirt_girls_btn", "flirt_boys_btn"},
                                   {"LevelLoseScreen", "flirt_girls_btn", "flirt_boys_btn"},
                                   {"WinScreen", "pop_up1", "pop_up2"},
                                   {"GameWinScreen", "pop_up1", "pop_up2"},
                                   {"LevelLoseScreen", "pop_up1", "pop_up2"}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.symbol + ": " + pair.below + " under " + pair.above);
    const std::shared_ptr<Clip> screen = library().create(pair.symbol);
    const auto below = child(screen, pair.below);
    const auto above = child(screen, pair.above);
    ASSERT_TRUE(below && above);
    EXPECT_LT(screen->childIndex(below.get()), screen->childIndex(above.get()));
    EXPECT_DOUBLE_EQ(below->x(), above->x());
    EXPECT_DOUBLE_EQ(below->y(), above->y());
  }
}

TEST_F(LevelSymbols, EndScreensStartWithTheLinkPanelAndThePromotionsPlace) {
  for (const std::string symbol : {"WinScreen", "GameWinScreen", "LevelLoseScreen"}) {
    SCOPED_TRACE(symbol);
    const std::shared_ptr<Clip> screen = library().create(symbol);
    EXPECT_TRUE(child(screen, "pop_up1")->visible());
    EXPECT_FALSE(child(screen, "pop_up2")->visible());
    const auto sticker = std::dynamic_pointer_cast<Clip>(child(screen, "stickerLoader"));
    ASSERT_TRUE(sticker);
    // The promotion picture's place: the game empties the clip and adds the picture at its origin.
    EXPECT_DOUBLE_EQ(sticker->width(), 300);
    EXPECT_DOUBLE_EQ(sticker->height(), 250);
    EXPECT_TRUE(sticker->tapEnabled());
  }
}

}  // namespace
