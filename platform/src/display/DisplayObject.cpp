/*
 * Holds a node's placement, alpha and visibility, and converts points and bounds between its own
 * space, its ancestors' and that of the tree's root. Bubbling events climb the parent chain from
 * here. The object signs up with the stage for frame calls when needsFrames says so, and that
 * answer is renewed when listeners change or the object joins a stage.
 */
#include "platform/display/DisplayObject.hpp"

#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

DisplayObject::~DisplayObject() {
  // The stage's list holds raw pointers and would keep a dangling one.
  if (stage_ && frameUser_) stage_->setFrameUser(this, false);
}

void DisplayObject::setX(double v) {
  assign(x_, v);
}
void DisplayObject::setY(double v) {
  assign(y_, v);
}
void DisplayObject::setScaleX(double v) {
  assign(scaleX_, v);
}
void DisplayObject::setScaleY(double v) {
  assign(scaleY_, v);
}
void DisplayObject::setRotation(double v) {
  assign(rotation_, v);
}
void DisplayObject::setAlpha(double v) {
  assign(alpha_, v);
}
void DisplayObject::setVisible(bool v) {
  assign(visible_, v);
}

void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScale(double v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

std::shared_ptr<DisplayObject> DisplayObject::sharedFromThis() {
  return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

Matrix DisplayObject::transform() const {
  return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::concatenatedTransform() const {
  Matrix m = transform();
  // Parents multiply from the left, so a point passes through the innermost transform first. With
  // x 10 inside a parent at x 100 and scale 2, local 0 lands at 120.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transform() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const {
  return concatenatedTransform().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  // With a scale of 0 in the chain, inverted() returns the zero matrix and the result says nothing
  // about the point.
  return concatenatedTransform().inverted().apply(p);
}

// A null space gives the bounds in the root's coordinates.
Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  Matrix m = concatenatedTransform();
  if (space) m = space->concatenatedTransform().inverted() * m;
  return m.applyToRect(localBounds());
}

// Measured in the parent's space: a 100 by 50 object turned by 90 degrees is about 50 wide.
double DisplayObject::width() const {
  return transform().applyToRect(localBounds()).width;
}
double DisplayObject::height() const {
  return transform().applyToRect(localBounds()).height;
}

void DisplayObject::invalidate() {
  if (stage_) stage_->invalidateStage();
}

void DisplayObject::dispatch(Event& event) {
  if (!event.bubbles || !parent_) {
    EventSource::dispatch(event);
    return;
  }
  // Snapshot the path first: listeners may re-arrange the tree while the event climbs it.
  std::vector<std::shared_ptr<EventSource>> holders;
  std::vector<DisplayObject*> path;
  for (DisplayObject* o = this; o; o = o->parent_) {
    // An object that no shared_ptr owns gives an empty holder here, where shared_from_this would
    // throw.
    holders.push_back(o->weak_from_this().lock());
    path.push_back(o);
  }
  event.target = this;
  for (DisplayObject* o : path) {
    o->notify(event);
    if (event.propagationStopped()) break;
  }
}

bool DisplayObject::needsFrames() const {
  return hasListener(Event::ENTER_FRAME);
}

void DisplayObject::frameNeedChanged() {
  if (stage_) stage_->setFrameUser(this, needsFrames());
}

void DisplayObject::listenersChanged(std::string_view type) {
  if (type == Event::ENTER_FRAME) frameNeedChanged();
}

}  // namespace platform
