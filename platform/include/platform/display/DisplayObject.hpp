#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/events/EventSource.hpp"

namespace platform {

class Container;
class Stage;

// A node of the display tree. Always owned by a std::shared_ptr (create with make_shared): the
// parent owns its children, a child knows its parent by a plain pointer that removal clears.
//
// Coordinates are design units. The transform into the parent's space scales, then rotates
// (degrees, clockwise on screen), then moves by (x, y). Every visible change marks the stage as
// needing a redraw.
//
// Events sent by the tree: ADDED_TO_STAGE / REMOVED_FROM_STAGE to the object and its whole
// subtree when it joins or leaves a stage-rooted tree (parents before children); ENTER_FRAME at
// each frame tick while on a stage, to objects that listen for it. dispatch() bubbles events
// whose `bubbles` is set from this object up to the root.
class DisplayObject : public EventSource {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v);
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);

  // Taps: whether this object can be a tap target itself (its children are not affected).
  bool tapEnabled() const { return tapEnabled_; }
  void setTapEnabled(bool on) { tapEnabled_ = on; }
  // Marks the object as a button (the renderer may show a hand cursor over it).
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool on) { buttonMode_ = on; }
  // Whether a press on this object gives it the stage's keyboard focus (input text fields).
  virtual bool acceptsFocus() const { return false; }

  Container* parent() const { return parent_; }
  // The stage this object is on, or nullptr when it is off the display.
  Stage* stage() const { return stage_; }
  // Removes this object from its parent, if any.
  void removeFromParent();
  std::shared_ptr<DisplayObject> sharedFromThis();

  // Transform into the parent's space, and from this space to the root's (the stage's design
  // space when on a stage).
  Matrix transform() const;
  Matrix concatenatedTransform() const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;

  // Bounds of the content in this object's own space (before its transform).
  virtual Rect localBounds() const { return {}; }
  // Bounds in another object's space; nullptr: the root's (stage) space.
  Rect boundsIn(const DisplayObject* space) const;
  // Size of the bounds in the parent's space.
  double width() const;
  double height() const;

  // Whether a point of this object's own space falls on its content, ignoring tap switches
  // (visibility of children is respected by containers).
  virtual bool hitTestLocal(Point p) const { return localBounds().contains(p); }

  // Marks the stage as needing a redraw; call after any change of what the object looks like.
  void invalidate();

  void dispatch(Event& event) override;
  using EventSource::dispatch;

 protected:
  // Called after the object joined / before it leaves a stage (the stage pointer is still set in
  // both); the events are sent just after / before.
  virtual void onStageJoined() {}
  virtual void onStageLeaving() {}
  // Whether the stage must tick this object every frame; call frameNeedChanged() when it changes.
  virtual bool needsFrames() const;
  void frameNeedChanged();
  // Run by the stage once per frame tick before ENTER_FRAME is sent (clips advance here).
  virtual void advanceFrame() {}
  // Run by the stage on the focused object after TEXT_INPUT / KEY_DOWN were sent to it and no
  // listener prevented the default action (an input field edits its text here).
  virtual void defaultTextInput(const std::string& utf8) { (void)utf8; }
  virtual void defaultKeyDown(int keyCode) { (void)keyCode; }

  void listenersChanged(std::string_view type) override;

 private:
  friend class Container;
  friend class Stage;

  template <class T>
  void assign(T& field, T value) {
    if (field == value) return;
    field = value;
    invalidate();
  }

  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool tapEnabled_ = true;
  bool buttonMode_ = false;
  Container* parent_ = nullptr;
  Stage* stage_ = nullptr;
  bool frameUser_ = false;  // registered with the stage for frame ticks
};

}  // namespace platform
