/*
 * Keeps an ordered list of children, the last one in front for hit tests, and takes whole subtrees
 * on and off the stage. children_ holds strong references, while parent_ and stage_ are raw back
 * pointers that must change together with the list. ADDED_TO_STAGE is sent once the subtree is
 * linked, REMOVED_FROM_STAGE while it still is. Listeners may rearrange the tree at both moments,
 * so the walks use snapshots and the state is checked again afterwards.
 */
#include "platform/display/Container.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.hpp"

namespace platform {

namespace {
std::string describe(const DisplayObject& o) {
  return o.name().empty() ? "(unnamed)" : "'" + o.name() + "'";
}
}  // namespace

Container::~Container() {
  // Children may outlive the container through other shared pointers and must not keep a dangling
  // parent.
  for (auto& c : children_) c->parent_ = nullptr;
}

void Container::insert(std::shared_ptr<DisplayObject> child, std::size_t index, bool exactIndex) {
  if (!child) throw std::invalid_argument("addChild: null child for " + describe(*this));
  if (child.get() == this) throw std::invalid_argument("addChild: " + describe(*this) + " added to itself");
  // Adding an ancestor would close a loop, and the walks up parent_ would never end.
  if (auto* asContainer = dynamic_cast<Container*>(child.get()); asContainer && asContainer->contains(this))
    throw std::invalid_argument("addChild: " + describe(*child) + " is an ancestor of " + describe(*this));
  if (child->parent_ == this) {
    // A child that is already here is only reordered, without stage events. The index is clamped
    // even for exact calls: with 3 children, 3 becomes 2.
    setChildIndex(child.get(), std::min(index, children_.size() - 1));
    return;
  }
  // Checked before the child leaves its old parent, so a bad index leaves it where it was.
  if (exactIndex && index > children_.size())
    throw std::out_of_range("addChildAt: index " + std::to_string(index) + " beyond the " +
                            std::to_string(children_.size()) + " children of " + describe(*this));
  if (child->parent_) child->parent_->removeChild(child.get());
  // Listeners told of the removal may have given the child a new parent, and it must not end up in
  // two lists.
  if (child->parent_)
    throw std::logic_error("addChild: " + describe(*child) + " was moved while being added");
  // Those listeners may also have shortened this list since the check above.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->parent_ = this;
  invalidate();
  if (stage_) joinStage(child.get(), stage_);
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
  // childIndex too: the stage's overlay names the stage as its parent without being a child.
  if (!child || child->parent_ != this || childIndex(child) < 0)
    throw std::invalid_argument("removeChild: " + (child ? describe(*child) : std::string("null")) +
                                " is not a child of " + describe(*this));
  // The list may hold the last strong reference, so this one keeps the child valid through the
  // erase and hands it to the caller.
  auto keep = child->sharedFromThis();
  Stage* stage = stage_;
  if (stage) {
    sendRemovedFromStage(child);
    if (child->parent_ != this) return keep;  // a listener already moved it
  }
  // The index is looked up only now, as listeners may have reordered the children.
  children_.erase(children_.begin() + childIndex(child));
  child->parent_ = nullptr;
  if (stage) {
    leaveStage(child, stage);
    stage->invalidateStage();
  }
  return keep;
}

std::shared_ptr<DisplayObject> Container::removeChildAt(std::size_t index) {
  return removeChild(childAt(index).get());
}

void Container::removeChildren() {
  // Listeners can change children_ during the loop. Children they have moved away are skipped, and
  // children they add stay.
  const auto snapshot = children_;
  for (const auto& c : snapshot)
    if (c->parent_ == this) removeChild(c.get());
}

const std::shared_ptr<DisplayObject>& Container::childAt(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("childAt: index " + std::to_string(index) + " beyond the " +
                            std::to_string(children_.size()) + " children of " + describe(*this));
  return children_[index];
}

int Container::childIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A, B, C
// gives B, C, A.
void Container::setChildIndex(const DisplayObject* child, std::size_t index) {
  const int from = childIndex(child);
  if (from < 0) throw std::invalid_argument("setChildIndex: not a child of " + describe(*this));
  if (index >= children_.size())
    throw std::out_of_range("setChildIndex: index " + std::to_string(index) + " beyond the children of " +
                            describe(*this));
  if (static_cast<std::size_t>(from) == index) return;
  auto moved = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), moved);
  invalidate();
}

// An object counts as containing itself, which insert relies on when it looks for loops; null
// gives false.
bool Container::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

// Names need not be unique; the child furthest back wins.
std::shared_ptr<DisplayObject> Container::childByName(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

// Walks the path one name at a time from this container. An empty part, as in an empty path or
// after a doubled slash, finds nothing. The error text is built only if the caller passes a string
// for it.
std::shared_ptr<DisplayObject> Container::resolve(std::string_view path, std::string* error) const {
  const Container* at = this;
  std::shared_ptr<DisplayObject> found;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // Noticed one round late: for 'a/b' where a is no container, start is 2 here, so the message
    // names the first 1 character, 'a'.
    if (!at) {
      if (error)
        *error = "'" + std::string(path.substr(0, start - 1)) + "' is not a container, in path '" +
                 std::string(path) + "' under " + describe(*this);
      return nullptr;
    }
    found = part.empty() ? nullptr : at->childByName(part);
    if (!found) {
      if (error)
        *error = "no child '" + std::string(part) + "' for path '" + std::string(path) + "' under " +
                 describe(*this);
      return nullptr;
    }
    if (slash == std::string_view::npos) return found;
    at = dynamic_cast<const Container*>(found.get());
    start = slash + 1;
  }
}

std::shared_ptr<DisplayObject> Container::child(std::string_view path) const {
  std::string error;
  auto found = resolve(path, &error);
  if (!found) throw std::out_of_range(error);
  return found;
}

std::shared_ptr<DisplayObject> Container::find(std::string_view path) const {
  return resolve(path, nullptr);
}

void Container::throwWrongType(std::string_view path) const {
  throw std::out_of_range("child '" + std::string(path) + "' under " + describe(*this) +
                          " is not of the class asked for");
}

Rect Container::localBounds() const {
  Rect r;
  // A rotated child counts with the box around its rotated bounds, and hidden children do not
  // count at all.
  for (const auto& c : children_)
    if (c->visible()) r = r.united(c->transform().applyToRect(c->localBounds()));
  return r;
}

bool Container::hitTestLocal(Point p) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const auto& c = *it;
    const Matrix m = c->transform();
    // A child scaled to nothing has no inverse, so no point can be mapped into it and it is passed
    // over.
    if (c->visible() && m.invertible() && c->hitTestLocal(m.inverted().apply(p))) return true;
  }
  return false;
}

// Lists a parent before its children, which is also the order in which stage events go out.
void Container::collect(DisplayObject* root, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(root->sharedFromThis());
  if (auto* c = dynamic_cast<Container*>(root))
    for (const auto& child : c->children_) collect(child.get(), out);
}

void Container::joinStage(DisplayObject* root, Stage* stage) {
  std::vector<std::shared_ptr<DisplayObject>> objects;
  collect(root, objects);
  // The whole subtree gets its stage before the first event, so a listener on the root already
  // finds its descendants on stage.
  for (const auto& o : objects) o->stage_ = stage;
  stage->invalidateStage();
  for (const auto& o : objects) {
    if (o->stage_ != stage) continue;  // a listener took it off again
    o->onStageJoined();
    // A need for frames that arose off stage was not registered anywhere, so it is registered now.
    o->frameNeedChanged();
    Event e(Event::ADDED_TO_STAGE);
    o->dispatch(e);
  }
}

void Container::sendRemovedFromStage(DisplayObject* root) {
  std::vector<std::shared_ptr<DisplayObject>> objects;
  collect(root, objects);
  for (const auto& o : objects) {
    if (!o->stage_) continue;
    o->onStageLeaving();
    Event e(Event::REMOVED_FROM_STAGE);
    o->dispatch(e);
  }
}

void Container::leaveStage(DisplayObject* root, Stage* stage) {
  std::vector<std::shared_ptr<DisplayObject>> objects;
  // Collected afresh, because listeners may have changed the subtree since the removal events went
  // out.
  collect(root, objects);
  for (const auto& o : objects) {
    if (o->stage_ != stage) continue;
    // The stage keeps raw pointers to frame users, so the object must be struck off before it
    // loses its stage.
    if (o->frameUser_) stage->setFrameUser(o.get(), false);
    stage->objectLeft(o.get());
    o->stage_ = nullptr;
  }
}

}  // namespace platform
