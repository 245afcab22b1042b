#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {

// The root of the display tree. Its own space is the design space: a 1280x800 design shown
// whole on the screen, scaled uniformly (show-all) and centred; the design space continues into
// the free strips beside or above and below it.
//
// - Overlay: overlay() is a container drawn after, and hit-tested before, all the stage's
//   children (pause button, popups, house adverts). It is not one of children().
// - Redraws: every visible change anywhere on the stage bumps revision(); the renderer draws
//   when needsRedraw() and then calls markDrawn().
// - Frames: the stage holds one frame task on its Scheduler while any object on it plays or
//   listens for ENTER_FRAME, and none otherwise. Each frame tick first advances the playing
//   clips, then sends ENTER_FRAME, each in the order the objects started needing frames.
// - Input: pointerDown/pointerUp in design units; a tap is a press and a release on the same
//   object and sends a bubbling TAP to it. A press also moves the keyboard focus: to the
//   pressed object when it acceptsFocus() (an input field), else to nothing. keyDown sends
//   KEY_DOWN to the focused object (it bubbles to the stage) or to the stage itself; textInput
//   sends TEXT_INPUT to the focused object. Unless a listener prevents it, the focused object
//   then takes its default action (an input field edits its text).
class Stage : public Container {
 public:
  static constexpr double DESIGN_WIDTH = 1280;
  static constexpr double DESIGN_HEIGHT = 800;

  explicit Stage(Scheduler& scheduler);
  ~Stage() override;

  Scheduler& scheduler() const { return scheduler_; }

  // The screen (window or emulated device) in pixels, and its DPI. Default 1280x800 at 96 DPI.
  void setScreenSize(int widthPx, int heightPx);
  void setDpi(double dpi) { dpi_ = dpi; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  double dpi() const { return dpi_; }
  // Screen pixels per design unit: min(width / 1280, height / 800).
  double screenScale() const;
  // Where the design's (0, 0) falls on the screen, in pixels.
  Point designOrigin() const;
  Point screenToDesign(Point screenPx) const;
  Point designToScreen(Point design) const;
  // The part of the design space that the screen shows (wider or taller than 1280x800).
  Rect visibleDesignRect() const;

  Container& overlay() const { return *overlay_; }
  const std::shared_ptr<Container>& overlayPtr() const { return overlay_; }

  std::uint64_t revision() const { return revision_; }
  bool needsRedraw() const { return revision_ != drawnRevision_; }
  void markDrawn() { drawnRevision_ = revision_; }
  void invalidateStage() { ++revision_; }

  // The deepest tap target at a design point, topmost first (overlay, then children from the
  // top), or nullptr. Skips invisible objects, objects scaled to nothing (with their children),
  // objects whose taps are off (their children may still be hit) and the children of containers
  // whose tapChildren is off (the container itself is then the target when its taps are on and
  // the point is on its content).
  DisplayObject* hitTest(double designX, double designY) const;
  DisplayObject* hitTest(Point p) const { return hitTest(p.x, p.y); }

  // Pointer input in design units. Events go to the hit object, or to the stage when nothing is
  // hit: POINTER_DOWN, POINTER_UP and, for a press and release on the same object, TAP.
  void pointerDown(double designX, double designY);
  void pointerUp(double designX, double designY);
  // Forgets a press (the pointer left the window).
  void pointerCancel();
  // The button (an object in button mode, or the nearest such ancestor of the pressed object)
  // held down right now, or nullptr. Renderers draw it pressed.
  const DisplayObject* heldButton() const;

  // Sends KEY_DOWN; returns whether a listener prevented the default action.
  bool keyDown(int keyCode);
  // Sends TEXT_INPUT (a cancelable DataEvent<std::string> of UTF-8 text) to the focused
  // object, if any.
  void textInput(const std::string& utf8);

  // The object receiving keys and text (an input field), or nullptr. setFocus sends FOCUS_OUT to
  // the old and FOCUS_IN to the new one; an object that is not on this stage clears the focus.
  // An object leaving the stage loses the focus without events.
  DisplayObject* focus() const { return focus_; }
  void setFocus(DisplayObject* object);

  // Whether a frame task is registered with the scheduler.
  bool framesActive() const { return frameTask_ != 0; }

 private:
  friend class DisplayObject;
  friend class Container;

  void setFrameUser(DisplayObject* object, bool on);
  void objectLeft(DisplayObject* object);
  void frameTick();
  void sendPointer(const char* type, DisplayObject* target, Point design);
  static void detachAll(DisplayObject* root);

  Scheduler& scheduler_;
  int screenWidth_ = 1280;
  int screenHeight_ = 800;
  double dpi_ = 96;
  std::shared_ptr<Container> overlay_;
  std::uint64_t revision_ = 1;
  std::uint64_t drawnRevision_ = 0;
  std::vector<DisplayObject*> frameUsers_;
  TaskId frameTask_ = 0;
  DisplayObject* pressed_ = nullptr;
  DisplayObject* focus_ = nullptr;
};

}  // namespace platform
