/*
 * Checks how text fields size themselves, take typing and focus, and announce changes, by driving
 * a Stage with text, key and pointer calls. Most tests measure with a grid of equal characters, so
 * the expected sizes can be worked out by hand; the last one uses the Pango engine and a real
 * font. The measurer is a default shared by the fields, so it is installed before a test measures
 * and cleared when the test ends. Events are written to string logs, which lets one comparison
 * check their order, their number and the text at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/text/SimpleHtml.hpp"
#include "platform/time/Clock.hpp"

using namespace platform;

namespace {

// Every character is half the font size wide, every line one font size high; wrapping cuts
// lines after as many characters as fit (no word logic), and "\n" starts a line.
class GridMeasurer : public TextMeasurer {
 public:
  // Counts the measure calls, so tests can tell a cached result from a new one.
  int calls = 0;
  TextMetrics measure(const TextLayoutRequest& r) override {
    ++calls;
    const std::string text = plainText(r.spans);
    TextMetrics m;
    // Empty text has no lines at all, so an auto-sized field around it shrinks to its gutter.
    if (text.empty()) return m;
    const double charWidth = r.format.size / 2;
    // At least one character fits on a line, even in a box narrower than that. Without wrapping
    // the limit is simply larger than the texts measured here.
    const std::size_t perLine = r.wordWrap && r.multiline && r.width > 0
                                    ? std::max<std::size_t>(1, std::size_t(r.width / charWidth))
                                    : 1000000;
    // Holds the number of characters on each line, starting with one line that is still empty.
    std::vector<std::size_t> lines{0};
    // This counts bytes, so the widths hold for ASCII text.
    for (char c : text) {
      if (c == '\n' && r.multiline) {
        // The newline takes no width itself, so the new line starts at 0.
        lines.push_back(0);
      } else if (lines.back() == perLine) {
        // The line is full, so this character opens the next one and is already counted there.
        lines.push_back(1);
      } else {
        ++lines.back();
      }
    }
    for (std::size_t n : lines) m.width = std::max(m.width, double(n) * charWidth);
    m.lineCount = int(lines.size());
    // Leading and alignment play no part in this measure.
    m.height = m.lineCount * r.format.size;
    m.lineHeights.assign(lines.size(), r.format.size);
    return m;
  }
};

// Installs a measurer for one test and takes it away after.
struct MeasurerScope {
  explicit MeasurerScope(std::shared_ptr<TextMeasurer> m) { TextField::setDefaultMeasurer(std::move(m)); }
  // The default outlives the test, so a measurer left in place would leak into the tests that run
  // after it.
  ~MeasurerScope() { TextField::setDefaultMeasurer(nullptr); }
};

// Members are built in the order they are declared: grid must exist before scope installs it,
// clock before scheduler, and scheduler before stage.
struct TextFieldTest : ::testing::Test {
  std::shared_ptr<GridMeasurer> grid = std::make_shared<GridMeasurer>();
  MeasurerScope scope{grid};
  ManualClock clock;
  Scheduler scheduler{clock, 30};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);

  // Makes a field that is not on the stage yet; a test that needs focus or redraws adds it itself.
  static std::shared_ptr<TextField> field(double w, double h, double size = 20) {
    auto f = std::make_shared<TextField>(w, h);
    TextFormat format;
    format.size = size;
    f->setDefaultFormat(format);
    return f;
  }

  // Puts an input field on the stage that accepts letters and spaces. With a log, focus and change
  // events are recorded as "type:text", using the text at the time of the event; with null nothing
  // is recorded. The listeners hold a plain pointer, since a shared one stored inside the field
  // would keep the field alive for good.
  std::shared_ptr<TextField> nameBox(std::vector<std::string>* log) {
    auto f = stage->addChild(field(300, 40));
    f->setName("_nameBox");
    f->setType(TextFieldType::Input);
    f->setRestrict("A-Za-z ");
    f->setPosition(100, 100);
    if (log) {
      for (const char* type : {Event::FOCUS_IN, Event::FOCUS_OUT, Event::CHANGE})
        f->addListener(
            type, [log, type, f = f.get()](Event&) { log->push_back(std::string(type) + ":" + f->text()); });
    }
    return f;
  }
};

TEST_F(TextFieldTest, AutoSizeFollowsTheMeasuredText) {
  // The box is expected in the field's own coordinates and includes a gutter of 2 on each side.
  // With wrapping, 25 characters at 10 per line make 3 lines, so 60 + 4 = 64 high. Without it they
  // are 254 wide, and centring on the old width of 104 moves x to (104 - 254) / 2 = -75; "abc" is
  // 34 wide and lands at 35.
  struct Case {
    TextAutoSize mode;
    bool wrap;
    const char* text;
    Rect box;
  };
  // Size 20: characters 10 wide, lines 20 high; the box set to 104 x 50 leaves 100 for text.
  const Case cases[] = {
      {TextAutoSize::None, true, "abcdefghijklmnopqrstuvwxy", {0, 0, 104, 50}},
      {TextAutoSize::Center, true, "abcdefghij", {0, 0, 104, 24}},
      {TextAutoSize::Center, true, "abcdefghijk", {0, 0, 104, 44}},
      {TextAutoSize::Left, true, "abcdefghijklmnopqrstuvwxy", {0, 0, 104, 64}},
      {TextAutoSize::Center, true, "", {0, 0, 104, 4}},
      {TextAutoSize::Left, false, "abcdefghijklmnopqrstuvwxy", {0, 0, 254, 24}},
      {TextAutoSize::Center, false, "abcdefghijklmnopqrstuvwxy", {-75, 0, 254, 24}},
      {TextAutoSize::Center, false, "abc", {35, 0, 34, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = field(104, 50);
    f->setWordWrap(c.wrap);
    f->setMultiline(c.wrap);
    f->setAutoSize(c.mode);
    // A y other than 0 would reveal a field that moves itself when it resizes.
    f->setY(300);
    f->setText(c.text);
    EXPECT_EQ(f->box(), c.box);
    EXPECT_DOUBLE_EQ(f->height(), c.box.height);
    EXPECT_DOUBLE_EQ(f->y(), 300);  // auto-size never moves the field itself
    EXPECT_EQ(f->textRect(), (Rect{c.box.x + 2, 2, c.box.width - 4, c.box.height - 4}));
  }
}

TEST_F(TextFieldTest, MeasuresOnceUntilSomethingThatMattersChanges) {
  auto f = field(104, 50);
  f->setWordWrap(true);
  f->setMultiline(true);
  f->setAutoSize(TextAutoSize::Center);
  f->setText("abcdefghijk");
  EXPECT_EQ(grid->calls, 0);  // lazily
  // Eleven characters at 10 per line take two lines, 40 high plus 4 of gutter. This first question
  // triggers the measure, and the next two are answered from it.
  EXPECT_DOUBLE_EQ(f->height(), 44);
  EXPECT_DOUBLE_EQ(f->textHeight(), 40);
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_EQ(grid->calls, 1);
  // Position and alpha do not affect the layout, so the stored measure must survive them.
  f->setX(50);
  f->setAlpha(0.5);
  EXPECT_DOUBLE_EQ(f->height(), 44);
  EXPECT_EQ(grid->calls, 1);
  f->setBoxWidth(124);  // 120 for text: now it fits one line
  EXPECT_DOUBLE_EQ(f->height(), 24);
  EXPECT_EQ(grid->calls, 2);
  TextFormat bigger = f->defaultFormat();
  bigger.size = 40;
  f->setDefaultFormat(bigger);
  // Eleven characters at 6 per line still make two lines, now 40 high each.
  EXPECT_DOUBLE_EQ(f->textHeight(), 2 * 40);  // 20-wide characters, 6 per line
  EXPECT_EQ(grid->calls, 3);
  // Another measurer makes every field measure again.
  auto other = std::make_shared<GridMeasurer>();
  // The stored result came from the old measurer and must be dropped, although nothing about the
  // field itself changed.
  TextField::setDefaultMeasurer(other);
  EXPECT_DOUBLE_EQ(f->textHeight(), 80);
  EXPECT_EQ(other->calls, 1);
}

TEST_F(TextFieldTest, MeasuringWithoutAMeasurerIsAClearError) {
  // Takes away the measurer the fixture installed; its scope clearing the default once more at the
  // end does no harm.
  TextField::setDefaultMeasurer(nullptr);
  auto f = field(100, 30);
  f->setName("_text");
  f->setText("hello");
  EXPECT_EQ(f->box(), (Rect{0, 0, 100, 30}));  // a fixed box needs no measure
  try {
    (void)f->textHeight();
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    // The message has to name the field and the call that was left out, so the cause can be found
    // from a log alone.
    EXPECT_NE(std::string(e.what()).find("'_text'"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("setDefaultMeasurer"), std::string::npos) << e.what();
  }
}

TEST_F(TextFieldTest, HtmlTextShowsItsPlainTextAndKeepsItsStyles) {
  auto f = field(200, 40);
  // Mixes a bare ampersand, an entity and a line break. The three runs are the text before the
  // bold part, the bold part, and the newline with "bye".
  f->setHtmlText("Tom & Jerry <b>&amp; friends</b><br>bye");
  EXPECT_EQ(f->text(), "Tom & Jerry & friends\nbye");
  // The html comes back as it was set, not rebuilt from the runs.
  EXPECT_EQ(f->htmlText(), "Tom & Jerry <b>&amp; friends</b><br>bye");
  ASSERT_EQ(f->spans().size(), 3u);
  EXPECT_TRUE(f->spans()[1].style.bold);
  EXPECT_EQ(f->layoutRequest().spans, f->spans());
  f->setText("a < b & c");
  EXPECT_EQ(f->text(), "a < b & c");
  // Compares the parsed runs, not the string, so the test does not fix how the special characters
  // are escaped.
  EXPECT_EQ(parseSimpleHtml(f->htmlText()), plainSpans("a < b & c"));
}

TEST_F(TextFieldTest, LayoutRequestCarriesTheFormatColourAndTextWidth) {
  auto f = field(204, 30);
  f->setWordWrap(true);
  f->setMultiline(true);
  f->setTextColor(0xBE4E75);
  const TextLayoutRequest r = f->layoutRequest();
  EXPECT_EQ(r.format.color, 0xBE4E75u);
  // The width of 204 less the gutter of 2 on either side.
  EXPECT_DOUBLE_EQ(r.width, 200);
  EXPECT_TRUE(r.wordWrap);
  EXPECT_TRUE(r.multiline);
}

TEST_F(TextFieldTest, ChangesOfLookMarkTheStageAndBumpTheRevision) {
  auto f = stage->addChild(field(100, 30));
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps run in order on one field, and each has to differ from the state left by those
  // before it, or it would count as no change.
  const std::vector<Step> steps = {
      {"text", [&] { f->setText("hi"); }},
      {"html", [&] { f->setHtmlText("<b>hi</b>"); }},
      {"colour", [&] { f->setTextColor(0x77054D); }},
      {"size", [&] { f->setSize(120, 30); }},
      {"wrap", [&] { f->setWordWrap(true); }},
      {"auto-size", [&] { f->setAutoSize(TextAutoSize::Center); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Clears the redraw mark, so that this step alone has to raise it again.
    stage->markDrawn();
    const auto before = f->contentRevision();
    step.change();
    EXPECT_TRUE(stage->needsRedraw());
    // The revision must grow, but by how much is left open.
    EXPECT_GT(f->contentRevision(), before);
  }
  stage->markDrawn();
  f->setTextColor(0x77054D);  // no change, no redraw
  EXPECT_FALSE(stage->needsRedraw());
}

TEST_F(TextFieldTest, TypingIntoTheNameBoxDropsWhatItDoesNotAllow) {
  std::vector<std::string> log;
  auto box = nameBox(&log);
  stage->setFocus(box.get());
  // The digit is dropped and the rest kept, with one change event for the whole input rather than
  // one per character.
  stage->textInput("Jo3");
  stage->textInput("hn!, ");
  stage->textInput("42.");  // nothing allowed: no change
  stage->textInput("Doe");
  EXPECT_EQ(box->text(), "John Doe");
  EXPECT_EQ(log, (std::vector<std::string>{"focusIn:", "change:Jo", "change:John ", "change:John Doe"}));
}

TEST_F(TextFieldTest, MaxCharsAndBackspaceCountCharactersNotBytes) {
  std::vector<std::string> log;
  auto f = nameBox(&log);
  // An empty restriction lifts the letters-only filter, so the accented letters and the emoji can
  // get in.
  f->setRestrict("");
  f->setMaxChars(5);
  stage->setFocus(f.get());
  stage->textInput("Zoë");
  // Three characters are in and five are allowed, so the first two of these fit and "xyz" is cut
  // off.
  stage->textInput("é😀xyz");
  EXPECT_EQ(f->text(), "Zoëé😀");
  // Five characters, though they take 10 bytes in UTF-8: 1 + 1 + 2 + 2 + 4.
  EXPECT_EQ(f->length(), 5u);
  EXPECT_EQ(f->caretIndex(), 5u);
  stage->textInput("q");  // full
  stage->keyDown(KeyEvent::BACKSPACE);
  // One press removes the whole four-byte emoji, not just its last byte.
  EXPECT_EQ(f->text(), "Zoëé");
  stage->keyDown(KeyEvent::BACKSPACE);
  stage->keyDown(KeyEvent::BACKSPACE);
  EXPECT_EQ(f->text(), "Zo");
  stage->keyDown(KeyEvent::BACKSPACE);
  stage->keyDown(KeyEvent::BACKSPACE);
  stage->keyDown(KeyEvent::BACKSPACE);  // empty: nothing to delete, no change
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(log, (std::vector<std::string>{"focusIn:", "change:Zoë", "change:Zoëé😀", "change:Zoëé",
                                           "change:Zoë", "change:Zo", "change:Z", "change:"}));
  // Code sets any text, however long.
  f->setText("Alexandra 2");
  EXPECT_EQ(f->text(), "Alexandra 2");
}

TEST_F(TextFieldTest, ListenersMayRefuseTypingAndDynamicFieldsTakeNone) {
  auto f = nameBox(nullptr);
  stage->setFocus(f.get());
  // Preventing the default of the text input event stops the insertion, so the field stays empty.
  const ListenerId refuse = f->addListener(Event::TEXT_INPUT, [](Event& e) { e.preventDefault(); });
  stage->textInput("Ann");
  EXPECT_EQ(f->text(), "");
  f->removeListener(refuse);
  stage->textInput("Ann");
  f->setHtmlText("<b>Ann</b>");
  stage->textInput("a");  // typing goes on in the last run's style
  EXPECT_EQ(f->text(), "Anna");
  EXPECT_TRUE(f->spans().back().style.bold);
  // Typing rebuilds the html from the text, without the bold tag, even though the run itself stays
  // bold.
  EXPECT_EQ(f->htmlText(), "Anna");

  f->setType(TextFieldType::Dynamic);
  // A field that stops being an input gives up the focus at once.
  EXPECT_EQ(stage->focus(), nullptr);
  stage->setFocus(f.get());  // focus set by code, but a dynamic field does not edit
  stage->textInput("x");
  stage->keyDown(KeyEvent::BACKSPACE);
  EXPECT_EQ(f->text(), "Anna");
}

TEST_F(TextFieldTest, PressesMoveTheFocusBetweenInputFields) {
  std::vector<std::string> log;
  auto name = nameBox(&log);  // at 100,100, 300 x 40
  auto email = stage->addChild(field(300, 40));
  email->setName("emailTxt");
  email->setType(TextFieldType::Input);
  email->setPosition(100, 200);
  email->addListener(Event::FOCUS_IN, [&](Event&) { log.push_back("email focusIn"); });
  email->addListener(Event::FOCUS_OUT, [&](Event&) { log.push_back("email focusOut"); });

  // A press and a release at the same point, in stage coordinates. A y of 110 falls in the name
  // box, which spans 100 to 140, and 210 in the email box, which spans 200 to 240.
  auto tap = [&](double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  };
  tap(150, 110);
  EXPECT_EQ(stage->focus(), name.get());
  EXPECT_TRUE(name->caretVisible());
  stage->textInput("Mia");
  tap(150, 210);
  EXPECT_FALSE(name->caretVisible());
  EXPECT_TRUE(email->caretVisible());
  stage->textInput("mia@example.com");
  tap(150, 110);
  tap(150, 110);  // already focused: no events
  tap(700, 700);  // nothing there: the focus goes
  EXPECT_EQ(stage->focus(), nullptr);
  EXPECT_EQ(email->text(), "mia@example.com");
  // The field losing the focus hears of it before the next one gains it. Typing into the email
  // field leaves no entry, as only its focus events are logged.
  EXPECT_EQ(log, (std::vector<std::string>{"focusIn:", "change:Mia", "focusOut:Mia", "email focusIn",
                                           "email focusOut", "focusIn:Mia", "focusOut:Mia"}));
}

TEST_F(TextFieldTest, ALabelInsideAButtonLeavesTheTapToTheButton) {
  auto button = stage->addChild(std::make_shared<Clip>());
  button->setName("_speechBtn1");
  button->setPosition(100, 100);
  auto label = button->addChild(field(200, 40));
  label->setName("_text");
  label->setText("Tap me");
  std::vector<std::string> targets;
  // Listens on the stage, where taps from below arrive, and notes which object each was aimed at.
  stage->addListener(Event::TAP, [&](Event& e) { targets.push_back(e.targetAs<DisplayObject>()->name()); });

  // The point lies on the label, which has not been made an input yet, so the tap must already
  // name the button.
  stage->pointerDown(150, 120);
  stage->pointerUp(150, 120);
  button->setButtonMode(true);
  // From here on the button takes the taps for its children, so making the label an input must
  // change nothing.
  button->setTapChildren(false);
  label->setType(TextFieldType::Input);  // even an input field in a button takes no tap
  stage->pointerDown(150, 120);
  stage->pointerUp(150, 120);
  EXPECT_EQ(targets, (std::vector<std::string>{"_speechBtn1", "_speechBtn1"}));
  EXPECT_EQ(stage->focus(), nullptr);
}

// The reply text style of the art: Quicksand 16, no leading, word wrap at a 520-unit button,
// auto-size centred. The reply buttons move their text by the height it takes: below 38 it is
// one line, from 38.85 to under 50 two lines, from 50 three or more; the style must put one,
// two and three lines well inside those bands.
TEST(TextFieldRealFont, ReplyStyleHeightsFallInTheReplyButtonBands) {
  MeasurerScope scope(std::make_shared<PangoTextEngine>());
  // A height may equal atLeast but must stay under below. These limits are tighter than the bands
  // above, so a slight change in font metrics fails here before a reply button picks the wrong
  // band.
  struct Case {
    const char* text;
    int lines;
    double atLeast;
    double below;
  };
  const Case cases[] = {
      {"Hi! Nice to meet you.", 1, 0, 32},
      {"I love the way you laugh, it makes my whole day feel brighter and I hope to hear more of it.", 2,
       38.85, 49},
      {"I love the way you laugh, it makes my whole day feel brighter, and I really hope that we can see "
       "each other again very soon, maybe over coffee tomorrow afternoon?",
       3, 53, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextField f(520, 30);
    TextFormat format;
    format.font = "Quicksand";
    format.size = 16;
    format.align = TextAlign::Center;
    f.setDefaultFormat(format);
    f.setWordWrap(true);
    f.setMultiline(true);
    f.setAutoSize(TextAutoSize::Center);
    f.setHtmlText(c.text);
    EXPECT_EQ(f.numLines(), c.lines);
    EXPECT_GE(f.height(), c.atLeast);
    EXPECT_LT(f.height(), c.below);
    // The gutter counts once above and once below the text.
    EXPECT_DOUBLE_EQ(f.height(), f.textHeight() + 2 * TextField::GUTTER);
    // With word wrap on, centred auto-size changes the height and leaves the width as set.
    EXPECT_DOUBLE_EQ(f.width(), 520);
  }
}

}  // namespace
