/*
 * Exercises clips that play timelines: moving by frame and label, layer instances that come and go
 * with their spans, keyframes, playback, frame scripts and the exchange of a timeline. The fixture
 * supplies a five-frame popup timeline together with a manual clock, a scheduler and a stage that
 * work as one. A clip plays by itself only while it is on the stage and time.frames() runs; the
 * goto calls move the playhead at once, on the stage or off it.
 */
#include "platform/display/Clip.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/time/Clock.hpp"
#include "support/ErrorMessage.hpp"
#include "support/TimeStepper.hpp"

using namespace platform;

namespace {

// Describes a layer that is present from first to last, both included. Each call of create builds
// a new instance and, if created is given, counts it there; that counter must outlive the
// timeline.
TimelineLayer artLayer(std::string name, int first, int last, int* created = nullptr) {
  TimelineLayer l;
  l.name = std::move(name);
  l.firstFrame = first;
  l.lastFrame = last;
  // The lambda holds its own copy of the name, so it does not depend on the local l after the
  // return.
  l.create = [created, file = l.name] {
    if (created) ++*created;
    return std::make_shared<ArtLayer>("popup.svg", file, Rect{0, 0, 10, 10});
  };
  return l;
}

// The names come in child order, so a comparison checks the stacking as well as who is present.
std::vector<std::string> childNames(const Container& c) {
  std::vector<std::string> names;
  for (const auto& child : c.children()) names.push_back(child->name());
  return names;
}

using coravelle::test::messageOf;

struct ClipTest : ::testing::Test {
  // Members are built from top to bottom, and the order matters: the scheduler uses the clock, the
  // stepper uses both, and the stage uses the scheduler.
  ManualClock clock;
  Scheduler scheduler{clock, 30};
  coravelle::test::TimeStepper time{clock, scheduler};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
  // Counts the instances made for the btn_share layer, which tells a kept button from a rebuilt
  // one.
  int buttonsMade = 0;

  // Frames: 1 "show" .. 3, 4 "hide" .. 5. A background on all frames, a named button on 2..4,
  // a title on 3..5.
  std::shared_ptr<Timeline> popupTimeline() {
    auto t = std::make_shared<Timeline>();
    t->symbol = "WinPopup";
    t->totalFrames = 5;
    t->layers = {artLayer("bg", 1, 5), artLayer("btn_share", 2, 4, &buttonsMade), artLayer("title", 3, 5)};
    t->labels = {{"show", 1}, {"hide", 4}};
    return t;
  }
  // Each call builds a fresh timeline and a clip that is not yet on the stage, so a test can
  // change its own without touching another.
  std::shared_ptr<Clip> popup() {
    auto c = std::make_shared<Clip>(popupTimeline());
    c->setName("pop_up1");
    return c;
  }
};

TEST_F(ClipTest, FramesAndLabels) {
  auto c = popup();
  EXPECT_EQ(c->totalFrames(), 5);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(c->currentLabel(), "show");
  c->gotoAndStop("hide");
  EXPECT_EQ(c->currentFrame(), 4);
  c->gotoAndStop(5);
  EXPECT_EQ(c->currentLabel(), "hide");  // the nearest label before
  // Two steps back from 5 lead to 3, which lies before "hide" at 4, so the label is "show" again.
  c->prevFrame();
  c->prevFrame();
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_EQ(c->currentLabel(), "show");
  EXPECT_TRUE(c->hasLabel("hide"));
  EXPECT_FALSE(c->hasLabel("gone"));
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(ClipTest, BadFramesAndLabelsAreErrorsThatLeaveTheClipAlone) {
  auto c = popup();
  // Frame 2 is neither the first nor the last, so a failed goto that moved or reset the playhead
  // would be noticed.
  c->gotoAndStop(2);
  const std::string label = messageOf([&] { c->gotoAndStop("vanish"); });
  EXPECT_NE(label.find("'pop_up1'"), std::string::npos) << label;
  EXPECT_NE(label.find("'WinPopup'"), std::string::npos) << label;
  EXPECT_NE(label.find("'vanish'"), std::string::npos) << label;
  EXPECT_THROW(c->gotoAndPlay("vanish"), std::out_of_range);
  for (int bad : {0, 6, -1}) EXPECT_THROW(c->gotoAndStop(bad), std::out_of_range) << bad;
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_FALSE(c->isPlaying());

  Clip plain;  // no timeline: one frame, no labels
  EXPECT_EQ(plain.totalFrames(), 1);
  plain.gotoAndStop(1);
  EXPECT_THROW(plain.gotoAndStop(2), std::out_of_range);
  EXPECT_THROW(plain.gotoAndStop("show"), std::out_of_range);
  // With a single frame there is nothing to play, so play() leaves the clip stopped.
  plain.play();
  EXPECT_FALSE(plain.isPlaying());

  auto broken = popupTimeline();
  // A layer that ends on frame 9 of a 5-frame timeline is refused when the clip is constructed.
  broken->layers[1].lastFrame = 9;
  EXPECT_THROW(Clip{broken}, std::invalid_argument);
}

TEST_F(ClipTest, NamedLayerInstanceLivesForItsSpanOnly) {
  auto c = popup();
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"bg"}));
  EXPECT_EQ(c->find("btn_share"), nullptr);

  c->gotoAndStop(2);
  auto button = c->child("btn_share");
  int taps = 0;
  button->addListener(Event::TAP, [&](Event&) { ++taps; });
  c->gotoAndStop(3);
  c->gotoAndStop("hide");
  EXPECT_EQ(c->child("btn_share"), button);  // the same instance, listener and all
  EXPECT_EQ(buttonsMade, 1);
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"bg", "btn_share", "title"}));
  button->dispatch(Event::TAP);
  EXPECT_EQ(taps, 1);

  // Frame 5 lies past the button's span of 2 to 4, so the instance is detached; only the test's
  // own pointer still reaches it.
  c->gotoAndStop(5);
  EXPECT_EQ(c->find("btn_share"), nullptr);
  EXPECT_EQ(button->parent(), nullptr);
  // A listener set on the old instance is not carried over to the new one, so code must fetch the
  // child again after the span is re-entered.
  c->gotoAndStop(2);
  EXPECT_NE(c->child("btn_share"), button);  // re-entering the span makes a new one
  EXPECT_EQ(buttonsMade, 2);
}

TEST_F(ClipTest, LayersEnterInLayerOrderBelowCodeAddedChildren) {
  auto c = popup();
  auto badge = std::make_shared<Clip>();
  badge->setName("badge");
  // Only bg is present at this point. Layers that enter later have to slot in below the badge, not
  // simply go on top.
  c->addChild(badge);
  c->gotoAndStop(3);
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"bg", "btn_share", "title", "badge"}));
  c->gotoAndStop(5);
  c->gotoAndStop(4);  // the button comes back between bg and title
  EXPECT_EQ(childNames(*c), (std::vector<std::string>{"bg", "btn_share", "title", "badge"}));
}

TEST_F(ClipTest, KeyframesHoldOrInterpolateUntilCodeTakesOver) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 9;
  TimelineLayer panel = artLayer("panel", 1, 9);
  // Each entry holds a frame, the placement (x, y, both scales, rotation, alpha) and whether to
  // move gradually to the next entry. Frames 1 to 5 do: frame 3 is halfway, so x is 100 and the
  // scale 0.75; frame 4 is three quarters along, so x is 150 and the rotation 67.5. Frame 5 does
  // not, so frame 6 repeats it. The last entry, at 7, holds through 9.
  panel.keyframes = {{1, {0, 100, 0.5, 0.5, 0, 0}, true},
                     {5, {200, 100, 1, 1, 90, 1}, false},
                     {7, {300, 0, 1, 1, 0, 1}, false}};
  t->layers = {panel};
  Clip c(t);
  auto p = c.child("panel");
  struct Case {
    int frame;
    double x, y, scale, rotation, alpha;
  };
  for (const Case k :
       {Case{1, 0, 100, 0.5, 0, 0}, Case{3, 100, 100, 0.75, 45, 0.5}, Case{4, 150, 100, 0.875, 67.5, 0.75},
        Case{5, 200, 100, 1, 90, 1}, Case{6, 200, 100, 1, 90, 1}, Case{9, 300, 0, 1, 0, 1}}) {
    c.gotoAndStop(k.frame);
    EXPECT_DOUBLE_EQ(p->x(), k.x) << "frame " << k.frame;
    EXPECT_DOUBLE_EQ(p->y(), k.y) << "frame " << k.frame;
    EXPECT_DOUBLE_EQ(p->scaleX(), k.scale) << "frame " << k.frame;
    EXPECT_DOUBLE_EQ(p->rotation(), k.rotation) << "frame " << k.frame;
    EXPECT_DOUBLE_EQ(p->alpha(), k.alpha) << "frame " << k.frame;
  }
  p->setX(640);  // the game moves it: the timeline no longer does
  // The timeline would put x at 50 here, a quarter of the way from 0 to 200; the value set by code
  // has to stay.
  c.gotoAndStop(2);
  EXPECT_DOUBLE_EQ(p->x(), 640);
}

TEST_F(ClipTest, PlayingClipSendsLastFrameAndLoops) {
  auto c = stage->addChild(popup());
  std::vector<int> lastFrames;
  c->addListener(Clip::LAST_FRAME, [&](Event&) { lastFrames.push_back(c->currentFrame()); });
  c->play();
  // Four steps lead from frame 1 to 5, where LAST_FRAME is sent once. The fifth step wraps round
  // to 1 and the clip goes on playing.
  time.frames(4);
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_EQ(lastFrames, (std::vector<int>{5}));
  time.frames(1);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_TRUE(c->isPlaying());

  // Without looping the clip runs from 1 to 5 once more and stops there; the rest of the ten
  // frames change nothing, and the scheduler is left with nothing due.
  c->setLooping(false);
  time.frames(10);
  EXPECT_EQ(c->currentFrame(), 5);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(lastFrames, (std::vector<int>{5, 5}));
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(ClipTest, PopupWatchedThroughEnterFrameUntilItsLastFrame) {
  auto t = popupTimeline();
  // autoPlay makes the clip start on construction and the stop frame ends it, so neither play()
  // nor setLooping() is needed.
  t->autoPlay = true;
  t->stopFrames = {5};  // the animation ends with a stop on its last frame
  auto c = std::make_shared<Clip>(t);
  EXPECT_TRUE(c->isPlaying());
  std::vector<int> seen;
  bool done = false;
  // Declared before the listener so that the lambda can capture it. It has its value by the time
  // the event arrives, as the clip joins the stage later.
  ListenerId id = 0;
  id = c->addListener(Event::ENTER_FRAME, [&](Event&) {
    seen.push_back(c->currentFrame());
    if (c->currentFrame() == c->totalFrames()) {
      // The listener removes itself during its own call, which must not disturb the dispatch.
      c->removeListener(id);
      done = true;
    }
  });
  int lastFrame = 0;
  c->addListener(Clip::LAST_FRAME, [&](Event&) { ++lastFrame; });
  stage->addChild(c);
  time.frames(10);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5}));  // the playhead moves before ENTER_FRAME
  EXPECT_TRUE(done);
  EXPECT_EQ(lastFrame, 1);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(ClipTest, PlaybackOnlyWhileOnStage) {
  auto c = popup();
  // Off the stage, play() only marks the clip as playing: nothing is scheduled and the frame stays
  // at 1.
  c->play();
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
  time.frames(3);
  EXPECT_EQ(c->currentFrame(), 1);

  stage->addChild(c);
  time.frames(2);
  EXPECT_EQ(c->currentFrame(), 3);
  stage->removeChild(c);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
  time.frames(3);
  EXPECT_EQ(c->currentFrame(), 3);
  // Leaving the stage pauses the movement but keeps the playing state, so an explicit stop() is
  // needed to end it.
  EXPECT_TRUE(c->isPlaying());

  stage->addChild(c);
  c->stop();
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(ClipTest, FrameScriptsRunOnEnteringTheirFrame) {
  auto c = stage->addChild(popup());
  std::vector<std::string> ran;
  // Notes whether the title child exists while the script runs; the 1 in "3:1" shows that the
  // layers of a frame are in place before its script.
  c->addFrameScript(3, [&] { ran.push_back("3:" + std::to_string(c->find("title") != nullptr)); });
  c->addFrameScript(4, [&] {
    ran.push_back("4");
    c->gotoAndStop(1);  // a script may move the playhead
  });
  c->gotoAndStop(3);
  c->gotoAndStop(3);  // already there: nothing runs
  // From 2, the first step enters 3 and runs its script again. The second enters 4, whose script
  // goes to frame 1 and also ends the playback.
  c->gotoAndPlay(2);
  time.frames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"3:1", "3:1", "4"}));
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_FALSE(c->isPlaying());
}

// A screen class with code: constructed first, given its timeline afterwards.
class ResultScreen : public Clip {
 public:
  // At this point the clip has no timeline. The script for frame 2 must be accepted before that
  // frame exists, and the button is looked up only on ADDED_TO_STAGE, when the child can be there.
  ResultScreen() {
    addFrameScript(2, [this] { ++secondFrameVisits; });
    addListener(Event::ADDED_TO_STAGE, [this](Event&) { shareButton = child("btn_share"); });
  }
  int secondFrameVisits = 0;
  std::shared_ptr<DisplayObject> shareButton;
};

TEST_F(ClipTest, ScreenClassGetsItsTimelineAfterConstruction) {
  auto t = popupTimeline();
  // Layer 1 is the button. It has to be present on frame 1, where the screen stands when it joins
  // the stage and looks the button up.
  t->layers[1].firstFrame = 1;
  auto screen = std::make_shared<ResultScreen>();
  // Must come before addChild(), whose ADDED_TO_STAGE listener expects the layers to exist.
  screen->setTimeline(t);
  EXPECT_NE(screen->find("btn_share"), nullptr);
  stage->addChild(screen);
  EXPECT_EQ(screen->shareButton, screen->child("btn_share"));
  screen->gotoAndStop(2);
  EXPECT_EQ(screen->secondFrameVisits, 1);
}

TEST_F(ClipTest, NewTimelineOnStageSurvivesAGotoFromAnOldInstanceLeaving) {
  // An old instance's REMOVED_FROM_STAGE listener moves the playhead while the clip swaps its
  // timeline: the clip then ends on frame 1 of the new timeline, with the new instances only.
  auto clip = stage->addChild(popup());
  // The raw pointer avoids a cycle in which the clip owns its child, the child its listener and
  // the listener the clip.
  clip->child("bg")->addListener(Event::REMOVED_FROM_STAGE, [c = clip.get()](Event&) { c->gotoAndStop(3); });
  auto next = popupTimeline();
  // The new name tells the new background from the old one. Had the goto to frame 3 taken effect
  // on the new timeline, btn_share and title would be listed as well.
  next->layers[0].name = "newBg";
  clip->setTimeline(next);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(childNames(*clip), (std::vector<std::string>{"newBg"}));
}

}  // namespace
