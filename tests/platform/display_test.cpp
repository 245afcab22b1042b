/*
 * Builds small display trees and checks how they keep parents, order, names, coordinates and stage
 * membership consistent. A shared fixture supplies a stage driven by a manual clock and a log that
 * listeners write to, so event order can be compared as a list of strings. Parents hold their
 * children by shared pointer, and several tests rest on what remains once a parent or a handle is
 * gone. Taps are made from a pointer press and release on the stage and then climb from the target
 * to the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/time/Clock.hpp"
#include "support/ErrorMessage.hpp"

using namespace platform;

namespace {

// Makes a named object of the given type and returns it under that type. Tests ask for
// DisplayObject where they need a leaf that cannot hold children.
template <class T = Container>
std::shared_ptr<T> named(const std::string& name) {
  auto o = std::make_shared<T>();
  o->setName(name);
  return o;
}

// The rectangle is the layer's own bounds, which the hit and bounds tests below rely on.
std::shared_ptr<ArtLayer> art(const std::string& name, Rect rect) {
  auto a = std::make_shared<ArtLayer>("screens/intro.svg", "", rect);
  a->setName(name);
  return a;
}

using coravelle::test::messageOf;

struct DisplayTest : ::testing::Test {
  // Members are built in the order they are declared: the scheduler needs the clock and the stage
  // needs the scheduler, so these three must keep their order.
  ManualClock clock;
  Scheduler scheduler{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
  std::vector<std::string> log;

  void record(const std::shared_ptr<DisplayObject>& o, const char* type) {
    // The listener keeps a plain pointer to the object. A shared one, stored in the object's own
    // listener list, would make the object own itself and never be freed.
    o->addListener(type, [this, type, o = o.get()](Event& e) {
      // The suffix notes whether the object could still see its stage at the moment the event ran.
      log.push_back(std::string(type) + ":" + o->name() + (o->stage() ? "@stage" : ""));
      EXPECT_EQ(e.target, o);
    });
  }
};

TEST_F(DisplayTest, ReparentingMovesTheChildAndKeepsOrder) {
  auto a = named("a"), b = named("b");
  auto x = named<DisplayObject>("x"), y = named<DisplayObject>("y"), z = named<DisplayObject>("z");
  a->addChild(x);
  a->addChild(y);
  // Inserting at 0 pushes the others up: the order is now z, x, y.
  a->addChildAt(z, 0);
  EXPECT_EQ(a->childIndex(z.get()), 0);
  EXPECT_EQ(a->childIndex(y.get()), 2);

  b->addChild(x);
  // Adding to a second parent takes the child out of the first, leaving z, y there, and
  // childIndex() answers -1 for an object that is no child.
  EXPECT_EQ(x->parent(), b.get());
  EXPECT_EQ(a->numChildren(), 2u);
  EXPECT_EQ(a->childIndex(x.get()), -1);

  // From z, y the order becomes y, z, and the number of children does not change.
  a->addChild(z);  // already a child: moves to the top
  EXPECT_EQ(a->childAt(1), z);
  a->setChildIndex(z.get(), 0);
  EXPECT_EQ(a->childAt(0), z);

  b->addChild(a);
  // contains() looks through the whole subtree: z is a grandchild here, by way of a.
  EXPECT_TRUE(b->contains(z.get()));
  // Accepting an ancestor, or the object itself, would close the tree into a loop.
  EXPECT_THROW(a->addChild(b), std::invalid_argument);  // an ancestor
  EXPECT_THROW(a->addChild(a), std::invalid_argument);
  EXPECT_THROW(a->removeChild(x.get()), std::invalid_argument);
  // Two children are left, so index 5 is past the end for inserting, as 2 is for reading.
  EXPECT_THROW(a->addChildAt(named("w"), 5), std::out_of_range);
  EXPECT_THROW(a->childAt(2), std::out_of_range);

  // The stage's overlay hangs from the stage without being one of its children: it can be
  // neither removed from it nor moved elsewhere, and the stage's children stay as they were.
  auto onStage = stage->addChild(named("onStage"));
  EXPECT_THROW(stage->overlay().removeFromParent(), std::invalid_argument);
  EXPECT_THROW(b->addChild(stage->overlayPtr()), std::invalid_argument);
  EXPECT_EQ(stage->overlay().parent(), stage.get());
  EXPECT_EQ(stage->overlay().stage(), stage.get());
  EXPECT_EQ(stage->children(), (std::vector<std::shared_ptr<DisplayObject>>{onStage}));
}

TEST_F(DisplayTest, RemovedObjectsStayAliveForReuseAndForgetTheirParent) {
  auto screen = named<Clip>("screen");
  auto keep = named<DisplayObject>("kept");
  std::weak_ptr<DisplayObject> dropped;
  {
    auto temp = named<DisplayObject>("temp");
    dropped = temp;
    screen->addChild(temp);
  }
  screen->addChild(keep);
  // The block above has ended, so the screen held the last reference to the temporary object and
  // releasing it destroys that object. The kept one survives through the test's own pointer.
  screen->removeChildren();
  EXPECT_EQ(screen->numChildren(), 0u);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(keep->parent(), nullptr);

  auto holder = named("holder");
  holder->addChild(keep);
  // The dying parent has to clear the link in its children, or parent() would point at a destroyed
  // object.
  holder.reset();  // the parent goes; the child the game kept lives on, parentless
  EXPECT_EQ(keep->parent(), nullptr);
}

TEST_F(DisplayTest, PathLookUpNamesThePathAndTheMissingPart) {
  auto screen = named("screen");
  auto popup = screen->addChild(named<Clip>("pop_up1"));
  auto share = popup->addChild(named<Clip>("btn_share"));
  screen->addChild(named<DisplayObject>("label"));

  EXPECT_EQ(screen->child("pop_up1/btn_share"), share);
  EXPECT_EQ(screen->childAs<Clip>("pop_up1/btn_share"), share);
  // find() answers null for a missing name, for a path that runs through a leaf and for an empty
  // path, where child() throws.
  EXPECT_EQ(screen->find("pop_up1/btn_mail"), nullptr);
  EXPECT_EQ(screen->find("label/inner"), nullptr);
  EXPECT_EQ(screen->find(""), nullptr);

  // The message must give the missing part, the full path and the object where the search began.
  const std::string missing = messageOf([&] { screen->child("pop_up1/btn_mail"); });
  EXPECT_NE(missing.find("'btn_mail'"), std::string::npos) << missing;
  EXPECT_NE(missing.find("'pop_up1/btn_mail'"), std::string::npos) << missing;
  EXPECT_NE(missing.find("'screen'"), std::string::npos) << missing;
  const std::string notContainer = messageOf([&] { screen->child("label/inner"); });
  EXPECT_NE(notContainer.find("'label' is not a container"), std::string::npos) << notContainer;
  // An object of another type counts as not found and raises the same exception.
  EXPECT_THROW(screen->childAs<Clip>("label"), std::out_of_range);
}

TEST_F(DisplayTest, CoordinatesAndBoundsThroughScaledMovedParents) {
  auto outer = stage->addChild(named("outer"));
  outer->setPosition(100, 50);
  outer->setScale(2);
  auto inner = outer->addChild(named("inner"));
  inner->setPosition(10, 10);
  inner->setRotation(90);
  auto box = inner->addChild(art("box", {0, 0, 20, 10}));

  // (0,0) of box -> inner (0,0) -> outer (10,10) -> stage (120, 70)
  EXPECT_EQ(box->localToGlobal({0, 0}), (Point{120, 70}));
  // Traced outward: (20,0) turns into (0,20), moves by 10,10 to (10,30), doubles to (20,60) and
  // moves by 100,50 to (120,110).
  const Point p = box->localToGlobal({20, 0});  // rotated 90 degrees: +x points down
  EXPECT_NEAR(p.x, 120, 1e-9);
  EXPECT_NEAR(p.y, 110, 1e-9);
  const Point back = box->globalToLocal({120, 110});
  EXPECT_NEAR(back.x, 20, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);

  // A null target means stage coordinates. After the quarter turn the 20 by 10 box is 10 wide and
  // 20 high, and the scale of 2 makes that 20 by 40.
  const Rect global = box->boundsIn(nullptr);
  EXPECT_NEAR(global.x, 100, 1e-9);
  EXPECT_NEAR(global.y, 70, 1e-9);
  EXPECT_NEAR(global.width, 20, 1e-9);
  EXPECT_NEAR(global.height, 40, 1e-9);
  const Rect inOuter = outer->localBounds();  // union of visible children, in outer's space
  EXPECT_NEAR(inOuter.x, 0, 1e-9);
  EXPECT_NEAR(inOuter.height, 20, 1e-9);
  EXPECT_NEAR(outer->width(), 20, 1e-9);  // 10 wide in outer's space, scaled by 2

  // Hidden children do not count towards the bounds, so with its one box hidden the container
  // measures as empty.
  box->setVisible(false);
  EXPECT_TRUE(outer->localBounds().empty());
}

TEST_F(DisplayTest, StageEventsReachTheWholeSubtreeParentsFirst) {
  auto screen = named("screen");
  auto panel = screen->addChild(named("panel"));
  auto button = panel->addChild(named<Clip>("button"));
  for (const auto& o : std::vector<std::shared_ptr<DisplayObject>>{screen, panel, button}) {
    record(o, Event::ADDED_TO_STAGE);
    record(o, Event::REMOVED_FROM_STAGE);
  }
  auto offStage = named("offStage");
  // Joining a parent that is itself on no stage changes nothing for the listeners.
  offStage->addChild(screen);  // not on a stage: no events
  EXPECT_TRUE(log.empty());

  stage->addChild(screen);
  EXPECT_EQ(log, (std::vector<std::string>{"addedToStage:screen@stage", "addedToStage:panel@stage",
                                           "addedToStage:button@stage"}));
  log.clear();
  // The removal event goes out before the link is cut, which is why each entry still ends in
  // "@stage".
  stage->removeChild(screen);  // listeners still see the stage; afterwards it is gone
  EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:screen@stage", "removedFromStage:panel@stage",
                                           "removedFromStage:button@stage"}));
  EXPECT_EQ(button->stage(), nullptr);
  log.clear();

  stage->addChild(screen);
  log.clear();
  // The whole subtree hears the removal before any of it hears the joining. The old parent, which
  // stays where it was, hears nothing.
  stage->overlay().addChild(panel);  // moving within the stage leaves and re-joins
  EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage:panel@stage", "removedFromStage:button@stage",
                                           "addedToStage:panel@stage", "addedToStage:button@stage"}));
  EXPECT_EQ(button->stage(), stage.get());
}

TEST_F(DisplayTest, ListenerRemovingTheObjectFromItsAddedEventIsSafe) {
  auto screen = named("screen");
  auto child = screen->addChild(named("child"));
  // The parent hears the event first and drops the child while the news is still on its way down,
  // so the walk must cope with a child list that changes under it.
  screen->addListener(Event::ADDED_TO_STAGE, [&](Event&) { screen->removeChild(child); });
  record(child, Event::ADDED_TO_STAGE);
  stage->addChild(screen);
  EXPECT_TRUE(log.empty());  // it left before its turn came
  EXPECT_EQ(child->stage(), nullptr);
}

TEST_F(DisplayTest, VisibleChangesOnTheStageAskForARedraw) {
  stage->markDrawn();
  auto off = named("off");
  // A change off the stage cannot be seen, so it does not ask for a redraw.
  off->setX(5);
  EXPECT_FALSE(stage->needsRedraw());
  stage->addChild(off);
  EXPECT_TRUE(stage->needsRedraw());
  stage->markDrawn();
  off->setX(5);  // no change
  // Whether an object takes taps does not alter the picture.
  off->setTapEnabled(false);
  EXPECT_FALSE(stage->needsRedraw());
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  auto a = off->addChild(art("a", {0, 0, 10, 10}));
  auto pic = off->addChild(std::make_shared<Picture>());
  // The rows build on each other: a is at index 0 before the order row, so moving it to 1 is a
  // real change, and its removal comes last. It is hidden from the third row on, yet its later
  // changes still ask for a redraw.
  for (const Change& c : std::vector<Change>{{"x", [&] { off->setX(6); }},
                                             {"alpha", [&] { off->setAlpha(0.5); }},
                                             {"visible", [&] { a->setVisible(false); }},
                                             {"order", [&] { off->setChildIndex(a.get(), 1); }},
                                             {"art", [&] { a->setArt("screens/other.svg"); }},
                                             {"size", [&] { pic->setSize(4, 4); }},
                                             {"removal", [&] { off->removeChild(a); }}}) {
    // Clears the request left by the row before, so each row has to raise its own.
    stage->markDrawn();
    c.apply();
    EXPECT_TRUE(stage->needsRedraw()) << c.what;
  }
}

TEST_F(DisplayTest, TapBubblesWithTargetAndCurrentTargetAlongThePath) {
  auto screen = stage->addChild(named("screen"));
  auto popup = screen->addChild(named("pop_up1"));
  auto button = popup->addChild(named("btn_share"));
  // The press lands on this layer, but the target reported below is the button that contains it.
  button->addChild(art("face", {0, 0, 100, 40}));
  std::vector<std::string> path;
  for (DisplayObject* o : std::vector<DisplayObject*>{stage.get(), screen.get(), popup.get(), button.get()}) {
    o->addListener(Event::TAP, [&path](Event& e) {
      // Writes the target, which stays the same all the way, and then the object whose listener is
      // running.
      path.push_back(e.targetAs<DisplayObject>()->name() + ">" + e.currentTargetAs<DisplayObject>()->name());
    });
  }
  // Press and release at one point inside the 100 by 40 face count as a tap.
  stage->pointerDown(10, 10);
  stage->pointerUp(10, 10);
  EXPECT_EQ(path, (std::vector<std::string>{"btn_share>btn_share", "btn_share>pop_up1", "btn_share>screen",
                                            "btn_share>stage"}));

  path.clear();
  // The popup now has two listeners, the recording one first, and the screen and the stage above
  // it should hear nothing.
  popup->addListener(Event::TAP, [](Event& e) { e.stopPropagation(); });
  stage->pointerDown(10, 10);
  stage->pointerUp(10, 10);
  // The level that stops still runs all its listeners.
  EXPECT_EQ(path, (std::vector<std::string>{"btn_share>btn_share", "btn_share>pop_up1"}));
}

}  // namespace
