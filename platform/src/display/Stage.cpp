/*
 * Forms the root of the display tree: it fits a fixed design area to the screen, turns pointer,
 * key and text input into events, and drives objects that need frames. pressed_, focus_ and
 * frameUsers_ are raw pointers, cleared through objectLeft and setFrameUser when an object leaves.
 * Since listeners may remove or drop a target, the input methods hold a reference to it during
 * dispatch and check its state before going on.
 */
#include "platform/display/Stage.hpp"

#include <algorithm>

#include "platform/events/DataEvent.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/events/TapEvent.hpp"

namespace platform {

namespace {

// The deepest tap target in `o` at a point of o's parent's space.
DisplayObject* findTarget(DisplayObject* o, Point inParent) {
  if (!o->visible()) return nullptr;
  const Matrix m = o->transform();
  if (!m.invertible()) return nullptr;  // scaled to nothing
  const Point local = m.inverted().apply(inParent);
  auto* c = dynamic_cast<Container*>(o);
  if (c && c->tapChildren()) {
    const auto& kids = c->children();
    // Front to back, so the child on top wins. With tapChildren off, the container can still be
    // the target itself.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (auto* t = findTarget(it->get(), local)) return t;
  }
  if (o->tapEnabled() && o->hitTestLocal(local)) return o;
  return nullptr;
}

}  // namespace

Stage::Stage(Scheduler& scheduler) : scheduler_(scheduler), overlay_(std::make_shared<Container>()) {
  // The stage counts as being on itself, so children added to it join at once.
  stage_ = this;
  setName("stage");
  overlay_->setName("overlay");
  // Linked by hand and not through addChild: events from the overlay bubble to the stage, yet it
  // is missing from children() and hitTest asks it separately.
  overlay_->parent_ = this;
  overlay_->stage_ = this;
}

Stage::~Stage() {
  // The task captures this and must not run once the stage is gone.
  if (frameTask_) scheduler_.cancel(frameTask_);
  // Objects may outlive the stage; with the flag down, their destructors do not call back into it.
  for (DisplayObject* o : frameUsers_) o->frameUser_ = false;
  frameUsers_.clear();
  detachAll(overlay_.get());
  overlay_->parent_ = nullptr;
  for (const auto& c : children()) detachAll(c.get());
  // The base destructor runs after this one and uses stage_ if it is set.
  stage_ = nullptr;
}

void Stage::detachAll(DisplayObject* root) {
  root->stage_ = nullptr;
  if (auto* c = dynamic_cast<Container*>(root))
    for (const auto& child : c->children()) detachAll(child.get());
}

void Stage::setScreenSize(int widthPx, int heightPx) {
  // At least 1 pixel keeps the scale above zero, as screenToDesign divides by it.
  screenWidth_ = std::max(1, widthPx);
  screenHeight_ = std::max(1, heightPx);
  invalidateStage();
}

double Stage::screenScale() const {
  // The smaller ratio lets the whole design area fit: a screen 2 times as wide and 3 times as high
  // gives 2, with the spare height split above and below.
  return std::min(screenWidth_ / DESIGN_WIDTH, screenHeight_ / DESIGN_HEIGHT);
}

Point Stage::designOrigin() const {
  const double s = screenScale();
  return {(screenWidth_ - DESIGN_WIDTH * s) / 2, (screenHeight_ - DESIGN_HEIGHT * s) / 2};
}

Point Stage::screenToDesign(Point px) const {
  const double s = screenScale();
  const Point o = designOrigin();
  return {(px.x - o.x) / s, (px.y - o.y) / s};
}

Point Stage::designToScreen(Point d) const {
  const double s = screenScale();
  const Point o = designOrigin();
  return {o.x + d.x * s, o.y + d.y * s};
}

// Includes the margins, so x or y is negative where the screen is larger than the scaled design
// area.
Rect Stage::visibleDesignRect() const {
  const Point tl = screenToDesign({0, 0});
  const Point br = screenToDesign({double(screenWidth_), double(screenHeight_)});
  return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

DisplayObject* Stage::hitTest(double designX, double designY) const {
  if (!visible() || !tapChildren() || !transform().invertible()) return nullptr;
  const Point p = transform().inverted().apply({designX, designY});
  // The overlay goes first and so covers all ordinary children.
  if (auto* t = findTarget(overlay_.get(), p)) return t;
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto* t = findTarget(it->get(), p)) return t;
  return nullptr;
}

void Stage::sendPointer(const char* type, DisplayObject* target, Point design) {
  const Point local = target->globalToLocal(design);
  TapEvent e(type, design.x, design.y, local.x, local.y);
  target->dispatch(e);
}

void Stage::pointerDown(double designX, double designY) {
  DisplayObject* target = hitTest(designX, designY);
  // A press that hits nothing goes to the stage, so its listeners hear of presses on empty space
  // too.
  if (!target) target = this;
  pressed_ = target;
  if (heldButton()) invalidateStage();  // drawn pressed from now
  auto keep = target->weak_from_this().lock();
  // Pressing something that takes no focus clears the current focus.
  setFocus(target->acceptsFocus() ? target : nullptr);
  if (target->stage() != this) return;  // a focus listener took it away
  sendPointer(Event::POINTER_DOWN, target, {designX, designY});
}

void Stage::pointerUp(double designX, double designY) {
  DisplayObject* target = hitTest(designX, designY);
  if (!target) target = this;
  // Worked out before pressed_ is cleared and before listeners run. Pressing one object and
  // releasing on another gives no tap.
  const bool tap = pressed_ == target;
  if (heldButton()) invalidateStage();
  pressed_ = nullptr;
  auto keep = target->weak_from_this().lock();
  sendPointer(Event::POINTER_UP, target, {designX, designY});
  // A POINTER_UP listener may have taken the target off the stage, and then no TAP follows.
  if (tap && target->stage() == this) sendPointer(Event::TAP, target, {designX, designY});
}

bool Stage::keyDown(int keyCode) {
  KeyEvent e(Event::KEY_DOWN, keyCode);
  DisplayObject* target = focus_ ? focus_ : this;
  auto keep = target->weak_from_this().lock();
  target->dispatch(e);
  // Listeners go first and can prevent the default action or move the focus; the old target then
  // gets no key.
  if (!e.isDefaultPrevented() && target != this && focus_ == target) target->defaultKeyDown(keyCode);
  return e.isDefaultPrevented();
}

void Stage::textInput(const std::string& utf8) {
  DisplayObject* target = focus_;
  // Without a focused object, typed text is dropped.
  if (!target) return;
  auto keep = target->weak_from_this().lock();
  DataEvent<std::string> e(Event::TEXT_INPUT, utf8);
  e.cancelable = true;
  target->dispatch(e);
  if (!e.isDefaultPrevented() && focus_ == target) target->defaultTextInput(utf8);
}

void Stage::setFocus(DisplayObject* object) {
  if (object && object->stage() != this) object = nullptr;
  if (object == focus_) return;
  DisplayObject* old = focus_;
  // Changed before either event, so listeners already see the new focus. If a FOCUS_OUT listener
  // moves it again, the check below skips the outdated FOCUS_IN.
  focus_ = object;
  invalidateStage();  // a caret comes or goes
  if (old) {
    auto keep = old->weak_from_this().lock();
    Event e(Event::FOCUS_OUT);
    old->dispatch(e);
  }
  if (object && focus_ == object) {
    auto keep = object->weak_from_this().lock();
    Event e(Event::FOCUS_IN);
    object->dispatch(e);
  }
}

void Stage::pointerCancel() {
  if (heldButton()) invalidateStage();
  pressed_ = nullptr;
}

// The press may have landed on a part deep inside a button, so the nearest ancestor in button mode
// is looked for. The stage itself does not count.
const DisplayObject* Stage::heldButton() const {
  for (const DisplayObject* o = pressed_; o && o != this; o = o->parent())
    if (o->buttonMode()) return o;
  return nullptr;
}

// Focus is dropped silently here, without a FOCUS_OUT event.
void Stage::objectLeft(DisplayObject* object) {
  if (pressed_ == object) pressed_ = nullptr;
  if (focus_ == object) focus_ = nullptr;
}

void Stage::setFrameUser(DisplayObject* object, bool on) {
  if (on && !object->frameUser_) {
    object->frameUser_ = true;
    frameUsers_.push_back(object);
  } else if (!on && object->frameUser_) {
    object->frameUser_ = false;
    std::erase(frameUsers_, object);
  }
  // The first user starts the scheduler task and the last to go cancels it, so a still stage costs
  // no frame calls. A frameTask_ of 0 means none is running.
  if (!frameUsers_.empty() && !frameTask_) {
    frameTask_ = scheduler_.onFrame([this] { frameTick(); });
  } else if (frameUsers_.empty() && frameTask_) {
    scheduler_.cancel(frameTask_);
    frameTask_ = 0;
  }
}

void Stage::frameTick() {
  // Snapshot with strong references: listeners may take objects off the stage, or drop them.
  std::vector<std::pair<DisplayObject*, std::shared_ptr<EventSource>>> users;
  users.reserve(frameUsers_.size());
  for (DisplayObject* o : frameUsers_) {
    auto holder = o->weak_from_this().lock();
    // The stage can be a frame user without being owned by a shared_ptr, so it is let in with an
    // empty holder.
    if (holder || o == this) users.emplace_back(o, std::move(holder));
  }
  // Everything advances before the first ENTER_FRAME goes out. Both loops check again, since
  // earlier calls may have removed an object or ended its need for frames.
  for (auto& [o, holder] : users)
    if (o->frameUser_ && o->stage_ == this) o->advanceFrame();
  for (auto& [o, holder] : users) {
    if (o->frameUser_ && o->stage_ == this && o->hasListener(Event::ENTER_FRAME)) {
      Event e(Event::ENTER_FRAME);
      o->dispatch(e);
    }
  }
}

}  // namespace platform
