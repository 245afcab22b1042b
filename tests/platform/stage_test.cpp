/*
 * Drives a Stage with a hand-moved clock and checks how it scales to a screen, finds the object
 * under a point, delivers taps and keys, and runs frames. StageTest builds the clock, scheduler
 * and stage; HitTest adds a scaled, moved screen whose buttons overlap and differ in their tap
 * switches. Taps and keys are watched by listeners on the stage, where events from its descendants
 * arrive with their original target.
 */
#include "platform/display/Stage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Clip.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/events/TapEvent.hpp"
#include "platform/time/Clock.hpp"
#include "support/TimeStepper.hpp"

using namespace platform;

namespace {

// The art gives the button its hit area while the name sits on the Clip, so a hit reports the
// button rather than the art.
std::shared_ptr<Clip> button(const std::string& name, Rect face) {
  auto b = std::make_shared<Clip>();
  b->setName(name);
  b->addChild(std::make_shared<ArtLayer>("buttons.svg", name, face));
  return b;
}

std::string nameOf(const DisplayObject* o) {
  return o ? o->name() : "(none)";
}

// The order of the members matters: later ones are built from earlier ones, and on destruction
// this pointer to the stage goes first, while the scheduler still exists.
struct StageTest : ::testing::Test {
  ManualClock clock;
  Scheduler scheduler{clock, 30};
  coravelle::test::TimeStepper time{clock, scheduler};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
};

TEST_F(StageTest, ShowAllScalingCentresTheDesignAndExtendsItsSpace) {
  struct Case {
    int w, h;
    double scale, originX, originY, leftX, topY;
  };
  // The scale is the smaller of w/1280 and h/800, and the spare space is split evenly. For
  // 1280x720 it is 0.9: the design is 1152 pixels wide, leaving 64 on each side, which is 64/0.9 =
  // 71.111 design units left of 0. For 1024x768 it is 0.8, and the 64 pixels above the design put
  // the top at -80.
  for (const Case c : {Case{1280, 800, 1.0, 0, 0, 0, 0}, Case{1280, 720, 0.9, 64, 0, -71.111, 0},
                       Case{1024, 768, 0.8, 0, 64, 0, -80}, Case{2560, 1600, 2.0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    stage->setScreenSize(c.w, c.h);
    EXPECT_DOUBLE_EQ(stage->screenScale(), c.scale);
    EXPECT_NEAR(stage->designOrigin().x, c.originX, 1e-9);
    EXPECT_NEAR(stage->designOrigin().y, c.originY, 1e-9);
    const Rect seen = stage->visibleDesignRect();
    EXPECT_NEAR(seen.x, c.leftX, 1e-3);
    EXPECT_NEAR(seen.y, c.topY, 1e-3);
    EXPECT_NEAR(seen.right(), 1280 - c.leftX, 1e-3);
    const Point right = stage->designToScreen({1280, 400});
    EXPECT_NEAR(right.x, c.w - c.originX, 1e-9);
    // The point lies outside the 1280 by 800 design, so neither conversion may clamp.
    const Point round = stage->screenToDesign(stage->designToScreen({-30, 820}));
    EXPECT_NEAR(round.x, -30, 1e-9);
    EXPECT_NEAR(round.y, 820, 1e-9);
  }
  stage->setDpi(320);
  EXPECT_EQ(stage->screenWidth(), 2560);
  EXPECT_EQ(stage->dpi(), 320);
}

// A screen scaled and moved, holding: a panel with tapChildren off (two buttons inside), a
// button under an invisible cover, a button under a taps-off cover, and a plain button.
struct HitTest : StageTest {
  std::shared_ptr<Clip> screen = std::make_shared<Clip>();
  std::shared_ptr<Clip> panel = button("panel", {0, 0, 200, 100});
  std::shared_ptr<Clip> hidden = button("hidden", {300, 0, 100, 100});
  std::shared_ptr<Clip> passed = button("passed", {500, 0, 100, 100});
  std::shared_ptr<Clip> plain = button("plain", {0, 200, 100, 100});

  void SetUp() override {
    screen->setName("screen");
    screen->setPosition(100, 50);
    screen->setScale(2);
    stage->addChild(screen);
    // Later siblings lie on top, so cover must be added after hidden and glass after passed;
    // otherwise they would not be in the way.
    screen->addChild(panel);
    panel->addChild(button("inPanel", {10, 10, 50, 50}));
    panel->setTapChildren(false);
    screen->addChild(hidden);
    auto cover = screen->addChild(button("cover", {300, 0, 100, 100}));
    cover->setVisible(false);
    screen->addChild(passed);
    auto glass = screen->addChild(button("glass", {500, 0, 100, 100}));
    glass->setTapEnabled(false);
    screen->addChild(plain);
  }
  // Design point of a screen-local point.
  Point at(double x, double y) const { return screen->localToGlobal({x, y}); }
};

TEST_F(HitTest, FindsTheDeepestTappableObjectThroughTheSwitches) {
  struct Case {
    Point local;
    const char* expected;
  };
  for (const Case c : {Case{{20, 20}, "panel"},  // tapChildren off: the panel, not inPanel
                       Case{{150, 80}, "panel"}, Case{{350, 50}, "hidden"}, Case{{550, 50}, "passed"},
                       Case{{50, 250}, "plain"}, Case{{250, 150}, "(none)"}}) {
    const Point p = at(c.local.x, c.local.y);
    EXPECT_EQ(nameOf(stage->hitTest(p)), c.expected) << "screen point " << c.local.x << "," << c.local.y;
  }
  // The screen is a target too where its own content is and no child takes the tap.
  plain->setTapEnabled(false);
  EXPECT_EQ(nameOf(stage->hitTest(at(50, 250))), "screen");
  screen->setTapEnabled(false);
  EXPECT_EQ(nameOf(stage->hitTest(at(50, 250))), "(none)");
  panel->setTapEnabled(false);  // taps off and children off: nothing in it can be hit
  EXPECT_EQ(nameOf(stage->hitTest(at(20, 20))), "(none)");
  // A parent with its own taps off still lets them reach its children once tapChildren is on. The
  // screen above it has its taps off too, and that does not block them either.
  panel->setTapChildren(true);
  EXPECT_EQ(nameOf(stage->hitTest(at(20, 20))), "inPanel");
  // Transforms count: the design point (100 + 2*50, 50 + 2*250) is in plain; its edge is not.
  EXPECT_EQ(at(50, 250), (Point{200, 550}));
  EXPECT_EQ(nameOf(stage->hitTest(at(99.9, 299.9))), "(none)");  // screen's taps are off now
}

TEST_F(HitTest, AnObjectScaledToNothingIsNeverHit) {
  // A centred control grows from scale 0 (a pop-in): while flat it covers no point at all, so
  // it must not take taps meant for what is around it.
  auto spark = stage->addChild(button("spark", {-16, -16, 32, 32}));
  spark->setPosition(640, 400);
  spark->setScale(0);
  const Point onPlain = at(50, 250);
  EXPECT_EQ(nameOf(stage->hitTest(onPlain)), "plain");
  EXPECT_EQ(nameOf(stage->hitTest(640, 400)), "(none)");
  EXPECT_FALSE(stage->hitTestLocal(stage->globalToLocal({1000, 700})));  // nothing else there
  // With the y scale still 0 the transform cannot be inverted, just as when both are 0.
  spark->setScaleX(1);  // flat in one direction only: still nothing
  EXPECT_EQ(nameOf(stage->hitTest(onPlain)), "plain");
  spark->setScale(1);
  EXPECT_EQ(nameOf(stage->hitTest(640, 400)), "spark");
}

TEST_F(HitTest, OverlayIsAboveEveryChildAddedLater) {
  // Both big buttons cover the tested point. The one in the overlay wins although late is added
  // after it, and once hidden it lets the hit through to late.
  auto pause = stage->overlay().addChild(button("pause_btn", {0, 0, 2000, 2000}));
  stage->addChild(button("late", {0, 0, 2000, 2000}));
  EXPECT_EQ(nameOf(stage->hitTest(at(50, 250))), "pause_btn");
  pause->setVisible(false);
  EXPECT_EQ(nameOf(stage->hitTest(at(50, 250))), "late");
}

TEST_F(HitTest, ATapIsPressAndReleaseOnTheSameObject) {
  std::vector<std::string> taps;
  // Records the target's name and the position in the target's own space. plain has no offset
  // inside the screen, so its numbers equal the ones passed to at.
  stage->addListener(Event::TAP, [&](Event& e) {
    auto* tap = e.as<TapEvent>();
    taps.push_back(nameOf(e.targetAs<DisplayObject>()) + " " + std::to_string(int(tap->localX)) + "," +
                   std::to_string(int(tap->localY)));
  });
  const Point onPlain = at(50, 250), onPassed = at(550, 50);
  stage->pointerDown(onPlain.x, onPlain.y);
  stage->pointerUp(onPassed.x, onPassed.y);
  EXPECT_TRUE(taps.empty());

  stage->pointerDown(onPlain.x, onPlain.y);
  stage->pointerUp(onPlain.x, onPlain.y);
  EXPECT_EQ(taps, (std::vector<std::string>{"plain 50,250"}));

  // Released elsewhere on the same object still taps; an object removed while pressed does not.
  taps.clear();
  const Point alsoPlain = at(90, 290);
  stage->pointerDown(onPlain.x, onPlain.y);
  stage->pointerUp(alsoPlain.x, alsoPlain.y);
  EXPECT_EQ(taps, (std::vector<std::string>{"plain 90,290"}));
  taps.clear();
  stage->pointerDown(onPlain.x, onPlain.y);
  // Putting plain straight back leaves the same object under the pointer, yet the removal has
  // already ended the press.
  screen->removeChild(plain);
  screen->addChild(plain);
  stage->pointerUp(onPlain.x, onPlain.y);
  EXPECT_TRUE(taps.empty());

  // Where no object is hit, the stage itself is the target, and the position is in its space: 100
  // + 2*250 = 600 and 50 + 2*150 = 350.
  const Point empty = at(250, 150);
  stage->pointerDown(empty.x, empty.y);
  stage->pointerUp(empty.x, empty.y);
  EXPECT_EQ(taps, (std::vector<std::string>{"stage 600,350"}));
}

TEST_F(StageTest, KeysGoToTheFocusAndBubbleToTheStage) {
  auto field = stage->addChild(std::make_shared<Container>());
  field->setName("nameField");
  std::vector<std::string> seen;
  // keyDown returns true when a listener prevented the default, which this one does for the back
  // key alone. Without a focus the target is the stage itself.
  stage->addListener(Event::KEY_DOWN, [&](Event& e) {
    seen.push_back("stage:" + nameOf(e.targetAs<DisplayObject>()));
    if (e.as<KeyEvent>()->isBackKey()) e.preventDefault();
  });
  field->addListener(Event::FOCUS_IN, [&](Event&) { seen.push_back("focusIn"); });
  field->addListener(Event::FOCUS_OUT, [&](Event&) { seen.push_back("focusOut"); });

  EXPECT_TRUE(stage->keyDown(KeyEvent::BACK));
  EXPECT_FALSE(stage->keyDown('a'));
  stage->setFocus(field.get());
  EXPECT_FALSE(stage->keyDown('b'));
  stage->setFocus(nullptr);
  stage->setFocus(field.get());
  // This path gives no FOCUS_OUT: the expected list ends with the second focusIn. The pointer held
  // by the test keeps the field alive for the refused setFocus below.
  stage->removeChild(field);  // leaving the stage drops the focus
  EXPECT_EQ(stage->focus(), nullptr);
  stage->setFocus(field.get());  // off stage: refused
  EXPECT_EQ(stage->focus(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"stage:stage", "stage:stage", "focusIn", "stage:nameField",
                                            "focusOut", "focusIn"}));
}

TEST_F(StageTest, EnterFrameOnlyOnStageAndAStillTreeSchedulesNothing) {
  auto screen = stage->addChild(std::make_shared<Clip>());
  screen->addChild(button("btn", {0, 0, 10, 10}));
  EXPECT_FALSE(scheduler.nextDueMs().has_value());

  auto watcher = std::make_shared<Container>();
  int frames = 0;
  const ListenerId id = watcher->addListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
  EXPECT_FALSE(scheduler.nextDueMs().has_value());  // listening, but off the stage
  time.frames(3);
  EXPECT_EQ(frames, 0);

  screen->addChild(watcher);
  EXPECT_TRUE(scheduler.nextDueMs().has_value());
  time.frames(3);
  EXPECT_EQ(frames, 3);

  screen->removeChild(watcher);
  time.frames(2);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());

  screen->addChild(watcher);
  time.frames(1);
  // The watcher is still on stage, so dropping its only frame listener must stop the frames by
  // itself. The count stays at 3 + 1 = 4.
  watcher->removeListener(id);
  time.frames(2);
  EXPECT_EQ(frames, 4);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
  EXPECT_FALSE(stage->framesActive());
}

TEST_F(StageTest, ObjectDroppedByItsOwnEnterFrameListenerIsSafe) {
  auto popup = stage->addChild(std::make_shared<Clip>());
  int frames = 0;
  // popup is captured by reference so that the listener can let go of the test's own pointer too.
  // The dispatch has to keep the object and this closure alive until the call returns. Of the
  // three frames stepped, only the first reaches the listener.
  popup->addListener(Event::ENTER_FRAME, [&](Event&) {
    ++frames;
    stage->removeChild(popup);
    popup.reset();  // the last owner goes while its listener runs
  });
  time.frames(3);
  EXPECT_EQ(frames, 1);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

}  // namespace
