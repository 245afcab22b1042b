/*
 * Follows symbols from their manifests on disk to clips that play and take taps.
 * SymbolLibrary::load reads library.json and the manifests it lists, and throws a SymbolError
 * naming the file, and the symbol where there is one, if something is wrong. create() then builds
 * a clip on the symbol's shared timeline, using the registered class if there is one, so classes
 * have to be registered before the clips that need them are built. One group of tests uses the
 * fixture folder, partly on a stage driven by a manual clock; the other writes small broken
 * libraries and compares the error texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/symbols/SymbolLibrary.hpp"
#include "platform/time/Clock.hpp"
#include "support/TimeStepper.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(CORAVELLE_TEST_DATA) / "symbols_fixture";

SymbolLibrary fixture() {
  // The second path is the folder for sounds, kept apart from the symbols folder. soundFile()
  // joins it with the manifest's path, which gives /sounds/bg_snd.ogg below.
  return SymbolLibrary::load(kFixture, "/sounds");
}

// A screen class: its constructor body wires the children that frame 1 already holds.
class TestScreenClass : public Clip {
 public:
  // The timeline has to go to Clip first: the base constructor places the children of frame 1, and
  // the lookups in this body depend on them being there.
  explicit TestScreenClass(std::shared_ptr<const Timeline> timeline) : Clip(std::move(timeline)) {
    toggle = childAs<Clip>("toggleBtn");
    title = childAs<TextField>("_title")->text();
    // Captures a bare this. A shared pointer to the screen cannot be had inside its constructor,
    // and one kept in the toggle's listener would form a cycle, since the screen holds the toggle.
    // The toggle must therefore get no taps after its screen is gone.
    toggle->addListener(Event::TAP, [this](Event&) { ++taps; });
  }
  std::shared_ptr<Clip> toggle;
  std::string title;
  int taps = 0;
};

// Adds nothing to Clip: its type alone lets a test see whether a clip was built through the
// registered class.
class ToggleClass : public Clip {
 public:
  explicit ToggleClass(std::shared_ptr<const Timeline> timeline) : Clip(std::move(timeline)) {}
};

// Forgets the timeline it is given: a mistake the library must catch.
class ForgetfulClass : public Clip {
 public:
  explicit ForgetfulClass(std::shared_ptr<const Timeline>) {}
};

// The members depend on each other in the order they are declared: the scheduler takes the clock,
// the stepper takes both, and the stage takes the scheduler. Reordering them would hand out
// references to objects not yet built.
struct SymbolsOnStage : ::testing::Test {
  ManualClock clock;
  Scheduler scheduler{clock, 24};
  coravelle::test::TimeStepper time{clock, scheduler};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
};

TEST(SymbolLibrary, LoadsTheFixture) {
  const SymbolLibrary library = fixture();
  // The names are expected in byte order across both manifests, so the lower-case bg_snd comes
  // after the capitals.
  EXPECT_EQ(library.symbolNames(),
            (std::vector<std::string>{"TestScreen", "ToggleButton", "WinPopup", "bg_snd"}));
  EXPECT_DOUBLE_EQ(library.fps(), 24);
  EXPECT_TRUE(library.isSound("bg_snd"));
  EXPECT_FALSE(library.isSound("WinPopup"));
  EXPECT_EQ(library.soundFile("bg_snd"), fs::path("/sounds/bg_snd.ogg"));
  EXPECT_EQ(library.manifestOf("TestScreen"), "screens.json");
  EXPECT_EQ(library.manifestOf("ToggleButton"), "controls.json");
  // Compares pointers: clips of one symbol refer to the library's own timeline and do not carry a
  // copy.
  EXPECT_EQ(library.create("WinPopup")->timeline(), library.timeline("WinPopup"));  // one shared timeline

  // Each call must throw a message that contains its fragment. An unknown symbol belongs to no
  // manifest, so that fragment starts with the symbol and not with a file name.
  for (auto [call, fragment] : std::vector<std::pair<std::function<void()>, std::string>>{
           {[&] { library.create("NoSuchScreen"); }, "symbol 'NoSuchScreen': no such symbol"},
           {[&] { library.create("bg_snd"); }, "controls.json: symbol 'bg_snd': is a sound, not a clip"},
           {[&] { library.soundFile("WinPopup"); }, "symbol 'WinPopup': is a clip, not a sound"},
       }) {
    try {
      call();
      ADD_FAILURE() << "no error for " << fragment;
    } catch (const SymbolError& e) {
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST(SymbolLibrary, NamedChildrenArePlacedAsTheManifestSays) {
  const SymbolLibrary library = fixture();
  const auto screen = library.create("TestScreen");
  // The background, the toggle, the title and the slot. The background has index 0 and so lies
  // behind the others.
  ASSERT_EQ(screen->numChildren(), 4u);

  const auto bg = std::dynamic_pointer_cast<ArtLayer>(screen->childAt(0));
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->file(), "art/screen.svg");
  EXPECT_EQ(bg->rect(), (Rect{0, 0, 320, 200}));  // the file's own size

  const auto toggle = screen->childAs<Clip>("toggleBtn");
  EXPECT_EQ(toggle->totalFrames(), 2);
  EXPECT_EQ(toggle->currentFrame(), 1);
  // The frames of the toggle are its two states, so it has to rest on frame 1 and not run from one
  // to the other.
  EXPECT_FALSE(toggle->isPlaying());
  EXPECT_EQ((Point{toggle->x(), toggle->y()}), (Point{40, 120}));
  EXPECT_TRUE(toggle->buttonMode());
  // With its children closed to taps, the toggle itself is the target when its art is hit, which
  // the tap test further down relies on.
  EXPECT_FALSE(toggle->tapChildren());
  auto art = std::dynamic_pointer_cast<ArtLayer>(toggle->childAt(0));
  // The key is the file plus # and the element's id, so two pictures from one file stay distinct.
  EXPECT_EQ(art->artKey(), "art/toggle.svg#on");
  EXPECT_EQ(art->rect(), (Rect{0, 0, 40, 40}));  // from the viewBox
  // Changing frames exchanges the art layer, so the child is looked up again; art still refers to
  // the layer of the first state.
  toggle->gotoAndStop("off");
  ASSERT_EQ(toggle->numChildren(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<ArtLayer>(toggle->childAt(0))->artKey(), "art/toggle.svg#off");

  const auto title = screen->childAs<TextField>("_title");
  EXPECT_EQ(title->text(), "Hello & welcome");
  EXPECT_EQ(title->defaultFormat().font, "Quicksand");
  EXPECT_DOUBLE_EQ(title->defaultFormat().size, 16);
  EXPECT_EQ(title->textColor(), 0x6B2D5Cu);
  EXPECT_EQ(title->defaultFormat().align, TextAlign::Center);
  EXPECT_TRUE(title->wordWrap());
  EXPECT_TRUE(title->multiline());
  EXPECT_EQ(title->autoSize(), TextAutoSize::Center);
  EXPECT_FALSE(title->isInput());
  EXPECT_EQ((Point{title->x(), title->y()}), (Point{60, 20}));

  const auto slot = screen->childAs<Clip>("slot");
  // The slot has no art, yet it has a size: an empty layer covers its 60 by 60 box at its place on
  // the screen.
  EXPECT_EQ(slot->boundsIn(screen.get()), (Rect{240, 120, 60, 60}));
}

TEST(SymbolLibrary, ARegisteredClassSeesItsChildrenInItsConstructor) {
  SymbolLibrary library = fixture();
  // Both classes are registered before the first create(), because the nested toggle is built
  // together with the screen and its class is looked up at that moment.
  library.registerClass<TestScreenClass>("TestScreen");
  library.registerClass<ToggleClass>("ToggleButton");
  EXPECT_TRUE(library.hasClass("TestScreen"));

  const auto screen = library.createAs<TestScreenClass>("TestScreen");
  // The class copied this text in its constructor, so the right value shows that the text field
  // was already filled by then.
  EXPECT_EQ(screen->title, "Hello & welcome");
  // The pointer kept by the constructor is the very child on the display list, not a second
  // instance.
  EXPECT_EQ(screen->toggle, screen->child("toggleBtn"));
  EXPECT_TRUE(std::dynamic_pointer_cast<ToggleClass>(screen->toggle));  // nested: built by its class too
  EXPECT_TRUE(std::dynamic_pointer_cast<TestScreenClass>(library.create("TestScreen")));

  struct Case {
    const char* what;
    std::function<void()> call;
    const char* fragment;
  };
  // The cases share the library set up above. The first one fails only because TestScreen has its
  // class already. The last one gives WinPopup a class for good, and its error comes from
  // create(), since registering does not yet run the constructor.
  const Case cases[] = {
      {"second class", [&] { library.registerClass<ToggleClass>("TestScreen"); },
       "screens.json: symbol 'TestScreen': already has a registered class"},
      {"unknown symbol", [&] { library.registerClass<ToggleClass>("Nope"); },
       "symbol 'Nope': no such symbol"},
      {"sound", [&] { library.registerClass<ToggleClass>("bg_snd"); }, "is a sound, not a clip"},
      {"wrong class", [&] { library.createAs<ToggleClass>("TestScreen"); },
       "symbol 'TestScreen': is not built by the class asked for"},
      {"timeline dropped",
       [&] {
         library.registerClass<ForgetfulClass>("WinPopup");
         library.create("WinPopup");
       },
       "symbol 'WinPopup': its registered class did not hand the symbol's timeline to Clip's constructor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const SymbolError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(SymbolsOnStage, TheButtonReportsTapsAsItself) {
  SymbolLibrary library = fixture();
  library.registerClass<TestScreenClass>("TestScreen");
  // The screen is built first and then added, and the returned pointer keeps the type of the
  // class, so taps can be read at the end.
  const auto screen = stage->addChild(library.createAs<TestScreenClass>("TestScreen"));
  // Moves the screen away from the origin, so the taps only hit if stage points are converted to
  // the screen's own coordinates.
  screen->setPosition(100, 100);
  std::vector<std::string> targets;
  // One listener on the stage hears taps from below it, and the target tells which object was hit.
  // The toggle's own listener inside the screen class runs as well.
  stage->addListener(Event::TAP, [&](Event& e) { targets.push_back(e.targetAs<DisplayObject>()->name()); });
  // A tap is a press and a release at the same point.
  auto tap = [&](double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  };
  // The toggle is 40 by 40 at (40, 120) on a screen at (100, 100), so its middle is the stage
  // point (160, 240).
  tap(100 + 40 + 20, 100 + 120 + 20);  // the middle of the toggle's circle
  tap(100 + 40 + 2, 100 + 120 + 38);   // its corner: inside its art's rectangle
  tap(100 + 250, 100 + 130);           // the empty slot: a tap area of the screen
  EXPECT_EQ(targets, (std::vector<std::string>{"toggleBtn", "toggleBtn", "slot"}));
  // Two and not three: the tap on the slot does not go through the toggle, where the counter
  // listens.
  EXPECT_EQ(screen->taps, 2);
}

TEST_F(SymbolsOnStage, ThePopupPlaysOnceToItsLastFrame) {
  const SymbolLibrary library = fixture();
  const auto popup = stage->addChild(library.create("WinPopup"));
  int lastFrames = 0;
  // Added before time moves, so that reaching the last frame cannot be missed.
  popup->addListener(Clip::LAST_FRAME, [&](Event&) { ++lastFrames; });
  EXPECT_TRUE(popup->isPlaying());
  // The same object is kept for the whole test. The later checks read it again as the keys change
  // its alpha and scale.
  const auto panel = popup->child("panel");
  EXPECT_DOUBLE_EQ(panel->alpha(), 0);
  EXPECT_DOUBLE_EQ(panel->scaleX(), 0.5);
  EXPECT_EQ((Point{panel->x(), panel->y()}), (Point{110, 70}));  // keys take the layer's place
  EXPECT_FALSE(popup->find("btn_close"));

  // Two steps lead from frame 1 to frame 3, two fifths of the way to frame 6. Alpha goes evenly
  // from 0 to 1 and has reached 0.4; the scale goes from 0.5 to 1 and has reached 0.5 + 0.5 * 2/5
  // = 0.7.
  time.frames(2);
  EXPECT_EQ(popup->currentFrame(), 3);
  EXPECT_DOUBLE_EQ(panel->alpha(), 0.4);
  EXPECT_DOUBLE_EQ(panel->scaleY(), 0.7);
  EXPECT_FALSE(popup->find("btn_close"));
  // Frame 4 is where the close button's span begins; the check just before shows that it is absent
  // on frame 3.
  time.frames(1);
  const auto close = popup->find("btn_close");
  ASSERT_TRUE(close);
  EXPECT_TRUE(close->buttonMode());

  // Far more steps than the two that are left: the popup has to stop on frame 6, neither starting
  // over nor reporting the last frame again.
  time.frames(10);
  EXPECT_EQ(popup->currentFrame(), 6);
  EXPECT_EQ(popup->currentLabel(), "shown");
  EXPECT_FALSE(popup->isPlaying());
  EXPECT_EQ(lastFrames, 1);
  EXPECT_DOUBLE_EQ(panel->alpha(), 1);
  EXPECT_DOUBLE_EQ(panel->scaleX(), 1);
  EXPECT_EQ(popup->child("btn_close"), close);  // one instance over its span
  // Once the popup has stopped, nothing on the stage asks for frames any more.
  EXPECT_FALSE(stage->framesActive());
}

TEST(SymbolLibrary, InstancesOutliveTheLibrary) {
  std::shared_ptr<Clip> popup;
  {
    SymbolLibrary library = fixture();
    library.registerClass<ToggleClass>("ToggleButton");
    // Made while the library is alive, but standing on frame 1, so its close button, which starts
    // on frame 4, is not built yet.
    popup = library.create("WinPopup");
  }
  popup->gotoAndStop(5);  // builds the nested button now: a plain clip, the classes are gone
  const auto close = popup->childAs<Clip>("btn_close");
  EXPECT_FALSE(std::dynamic_pointer_cast<ToggleClass>(close));
  // The timelines are shared with the instances and outlive the library, so the nested symbol
  // keeps its definition and its button behaviour; only the link to its class is lost.
  EXPECT_EQ(close->timeline()->symbol, "ToggleButton");
  EXPECT_TRUE(close->buttonMode());
}

// Broken libraries, written to a folder of their own. Each case is one library.json listing the
// manifests in order, plus an art folder with a good picture (art/box.svg) and one without a
// size (art/nosize.svg).
class BrokenLibrary : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    // The folder carries the name of the running test, so tests of this fixture do not touch each
    // other's files even when they run at the same time.
    dir =
        fs::temp_directory_path() /
        ("coravelle_symbols_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was cut short may have left, since TearDown would not have run then.
    fs::remove_all(dir);
    // write() makes no folders, so art has to exist before the two pictures are written.
    fs::create_directories(dir / "art");
    write(
        "art/box.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect id="r" width="10" height="10"/></svg>)");
    write("art/nosize.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when load() reads it. A file of the same name is overwritten.
  void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
};

TEST_F(BrokenLibrary, ErrorsNameTheFileTheSymbolAndTheFault) {
  // One faulty library and the error it must give: the file and symbol are compared exactly, the
  // fragment only has to occur in the message.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> manifests;  // file, symbols object
    const char* file;
    const char* symbol;
    const char* fragment;
  };
  // Layers, keys and frames are counted from 1 in the messages, which is why frame 0 is out of
  // range. In the ring of A and B the fault is put on B, because its layer is the one that leads
  // back to A. A symbol defined twice is blamed on the later manifest, and the message names the
  // first.
  const std::vector<Case> cases = {
      {"unknown nested symbol",
       {{"a.json", R"({"Screen": {"layers": [{"symbol": "Nope", "name": "btn"}]}})"}},
       "a.json",
       "Screen",
       "layer 1 'btn': unknown symbol 'Nope'"},
      {"missing art",
       {{"a.json", R"({"Screen": {"layers": [{"art": "art/box.svg"}, {"art": "art/gone.svg"}]}})"}},
       "a.json",
       "Screen",
       "layer 2: missing art file 'art/gone.svg'"},
      {"art folder is no file",
       {{"a.json", R"({"Screen": {"layers": [{"art": "art"}]}})"}},
       "a.json",
       "Screen",
       "missing art file 'art'"},
      {"no kind",
       {{"a.json", R"({"Screen": {"layers": [{"name": "x", "x": 3}]}})"}},
       "a.json",
       "Screen",
       "layer 1 'x': names no kind"},
      {"two kinds",
       {{"a.json", R"({"Screen": {"layers": [{"art": "art/box.svg", "empty": true}]}})"}},
       "a.json",
       "Screen",
       "names more than one kind"},
      {"layer frame out of range",
       {{"a.json", R"({"Btn": {"frames": 2, "layers": [{"art": "art/box.svg", "frame": 3}]}})"}},
       "a.json",
       "Btn",
       "layer 1: 'frame': frame 3 is outside the frames 1..2"},
      {"key frame out of range",
       {{"a.json", R"({"Pop": {"frames": 4, "layers": [{"art": "art/box.svg", "keys": [{"frame": 0}]}]}})"}},
       "a.json",
       "Pop",
       "layer 1, key 1: 'frame': frame 0 is outside the frames 1..4"},
      {"keys out of order",
       {{"a.json", R"({"Pop": {"frames": 4, "layers": [{"art": "art/box.svg",
          "keys": [{"frame": 3}, {"frame": 2}]}]}})"}},
       "a.json",
       "Pop",
       "key 2: frame 2 does not come after the key before it"},
      {"label on a missing frame",
       {{"a.json", R"({"Pop": {"frames": 2, "labels": {"end": 5}}})"}},
       "a.json",
       "Pop",
       "label 'end': frame 5 is outside the frames 1..2"},
      {"stop on a missing frame",
       {{"a.json", R"({"Pop": {"frames": 2, "stops": [1, 9]}})"}},
       "a.json",
       "Pop",
       "'stops': frame 9 is outside the frames 1..2"},
      {"duplicate across manifests",
       {{"a.json", R"({"Screen": {}})"}, {"b.json", R"({"Other": {}, "Screen": {"frames": 2}})"}},
       "b.json",
       "Screen",
       "is defined again (first in a.json)"},
      {"cycle",
       {{"a.json", R"({"A": {"layers": [{"symbol": "B", "name": "b"}]},
                       "B": {"layers": [{"symbol": "A", "name": "a"}]}})"}},
       "a.json",
       "B",
       "layer 1 'a': nests symbol 'A', which holds it: A > B > A"},
      {"nests itself",
       {{"a.json", R"({"A": {"layers": [{"empty": true}, {"symbol": "A"}]}})"}},
       "a.json",
       "A",
       "layer 2: nests symbol 'A', which holds it: A > A"},
      {"absolute art path",
       {{"a.json", R"({"A": {"layers": [{"art": "/etc/hosts", "width": 5, "height": 5}]}})"}},
       "a.json",
       "A",
       "must be a path inside the symbols folder"},
      {"art path climbing out",
       {{"a.json", R"({"A": {"layers": [{"art": "art/../../x.svg"}]}})"}},
       "a.json",
       "A",
       "must be a path inside the symbols folder"},
      {"sound path climbing out",
       {{"a.json", R"({"snd": {"sound": "../x.ogg"}})"}},
       "a.json",
       "snd",
       "must be a path inside the sound folder"},
      {"unknown element",
       {{"a.json", R"({"A": {"layers": [{"art": "art/box.svg", "id": "nope"}]}})"}},
       "a.json",
       "A",
       "art file 'art/box.svg' has no element with id 'nope'"},
      {"art without size",
       {{"a.json", R"({"A": {"layers": [{"art": "art/nosize.svg"}]}})"}},
       "a.json",
       "A",
       "gives no size of its own"},
      {"text without a box",
       {{"a.json", R"({"A": {"layers": [{"text": {}, "width": 100}]}})"}},
       "a.json",
       "A",
       "a text layer needs 'width' and 'height'"},
      {"misspelt field",
       {{"a.json", R"({"A": {"layers": [{"text": {"colour": "#fff"}, "width": 9, "height": 9}]}})"}},
       "a.json",
       "A",
       "layer 1, its text: unknown field 'colour'"},
      {"bad colour",
       {{"a.json", R"({"A": {"layers": [{"text": {"color": "red"}, "width": 9, "height": 9}]}})"}},
       "a.json",
       "A",
       "'color' must be written #rrggbb"},
      {"wrong type",
       {{"a.json", R"({"A": {"button": "yes"}})"}},
       "a.json",
       "A",
       "'button' must be true or false"},
      {"sound with frames",
       {{"a.json", R"({"snd": {"sound": "x.ogg", "frames": 2}})"}},
       "a.json",
       "snd",
       "unknown field 'frames'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string list;
    // Writes each manifest and builds the list for library.json, for example "a.json", "b.json".
    // The order counts, since it decides which of two definitions is the repeated one. A b.json
    // left by an earlier case does no harm, because a manifest is read only if it is listed.
    for (const auto& [file, symbols] : c.manifests) {
      write(file, "{\"symbols\": " + symbols + "}");
      list += (list.empty() ? "\"" : ", \"") + file + "\"";
    }
    write("library.json", "{\"manifests\": [" + list + "]}");
    try {
      // The fault has to come out while loading; no clip is ever created here.
      SymbolLibrary::load(dir, dir / "sounds");
      ADD_FAILURE() << "loaded";
    } catch (const SymbolError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_EQ(e.symbol(), c.symbol) << e.what();
      const std::string message = e.what();
      // rfind with position 0 can only match at the start, so this checks the beginning of the
      // message, for instance "b.json: symbol 'Screen': ".
      EXPECT_EQ(message.rfind(std::string(c.file) + ": symbol '" + c.symbol + "': ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

TEST_F(BrokenLibrary, FileErrorsNameTheFileAndWhereTheJsonBreaks) {
  struct Case {
    const char* what;
    std::string library;
    std::string manifest;
    const char* file;
    const char* fragment;
  };
  // In the first case the stray comma stands on the third line after four spaces, "A", a colon, a
  // space and a brace, which is column 11. A manifest that cannot be read is blamed on
  // library.json, because that is the file that lists it.
  const std::vector<Case> cases = {
      {"bad manifest JSON", R"({"manifests": ["a.json"]})", "{\n  \"symbols\": {\n    \"A\": {,}\n  }\n}",
       "a.json", "bad JSON at line 3, column 11"},
      {"bad library JSON", "{\"manifests\": [\"a.json\"]", R"({"symbols": {}})", "library.json",
       "bad JSON at line 1"},
      {"manifest not there", R"({"manifests": ["a.json", "gone.json"]})", R"({"symbols": {}})",
       "library.json", "lists manifest 'gone.json', which cannot be read"},
      {"manifest outside", R"({"manifests": ["../a.json"]})", R"({"symbols": {}})", "library.json",
       "manifest 1 must be a path inside the symbols folder"},
      {"no symbols object", R"({"manifests": ["a.json"]})", R"({"symbols": []})", "a.json",
       "'symbols' must be an object"},
      {"bad fps", R"({"fps": 0, "manifests": []})", R"({})", "library.json",
       "'fps' must be a number from 1 to 240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("library.json", c.library);
    // Written in every case, even where library.json already fails, so that a missing a.json is
    // never the cause of the error.
    write("a.json", c.manifest);
    try {
      SymbolLibrary::load(dir, dir / "sounds");
      ADD_FAILURE() << "loaded";
    } catch (const SymbolError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      // These faults lie outside any symbol, so the error carries a file but an empty symbol name.
      EXPECT_TRUE(e.symbol().empty()) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
  // The folder and a.json remain, so the only thing wrong now is the missing library.json.
  fs::remove(dir / "library.json");
  try {
    SymbolLibrary::load(dir, dir / "sounds");
    ADD_FAILURE() << "loaded without library.json";
  } catch (const SymbolError& e) {
    EXPECT_EQ(e.file(), "library.json");
  }
}

TEST_F(BrokenLibrary, ArtSizesComeFromTheFileOrTheManifest) {
  // The size reader has to get past the declaration, the comment and a DOCTYPE with a > inside its
  // brackets, and then accept a root element with a namespace prefix.
  write("art/mm.svg", R"(<?xml version="1.0"?><!-- made by hand --><!DOCTYPE svg [ <!ENTITY x "y"> ]>
<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width='25.4mm' height="50%" viewBox="0,0 300 150"/>)");
  write("a.json", R"({"symbols": {"A": {"width": 30, "height": 20, "layers": [
    {"art": "art/box.svg", "name": "file"},
    {"art": "art/box.svg", "name": "wide", "width": 40},
    {"art": "art/box.svg", "name": "both", "width": 40, "height": 5},
    {"art": "art/mm.svg", "name": "units"},
    {"art": "art/nosize.svg", "name": "given", "width": 7, "height": 8}]}}})");
  write("library.json", R"({"manifests": ["a.json"]})");
  // The library is a temporary and is gone after this line; the clip lives on by itself. The
  // sounds folder can stay empty because the manifest holds no sound.
  const auto a = SymbolLibrary::load(dir, {}).create("A");
  auto rect = [&](const char* name) { return a->childAs<ArtLayer>(name)->rect(); };
  EXPECT_EQ(rect("file"), (Rect{0, 0, 10, 10}));
  // With only the width given, the height follows the picture's proportions: 10 by 10 drawn 40
  // wide is also 40 high.
  EXPECT_EQ(rect("wide"), (Rect{0, 0, 40, 40}));
  // With both sides given, the proportions are not kept.
  EXPECT_EQ(rect("both"), (Rect{0, 0, 40, 5}));
  // 25.4mm is one inch, 96 pixels in CSS units. A percentage is no size of its own, so the height
  // is taken from the viewBox, 150.
  EXPECT_EQ(rect("units"), (Rect{0, 0, 96, 150}));
  // This file states no size, so the manifest has to give both sides; the table of broken
  // libraries shows the error without them.
  EXPECT_EQ(rect("given"), (Rect{0, 0, 7, 8}));
  // Five layers and one box: the width and height of the symbol itself add a child below the
  // layers, which gives the clip its bounds of 30 by 20.
  EXPECT_EQ(a->numChildren(), 6u);  // the symbol's own size box first
  EXPECT_EQ(a->childAt(0)->localBounds(), (Rect{0, 0, 30, 20}));
}

}  // namespace
