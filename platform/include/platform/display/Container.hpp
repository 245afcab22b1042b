#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform {

// A display object with ordered children: index 0 is drawn first (at the bottom).
//
// Errors: adding null, the container itself or one of its ancestors throws
// std::invalid_argument; removing or re-indexing an object that is not a child throws
// std::invalid_argument; an index out of range throws std::out_of_range; a path that names a
// missing child throws std::out_of_range naming the whole path and the missing part.
class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  // Adds on top. A child of another container is moved here (it leaves and re-joins the stage);
  // a child of this container is moved to the top. Returns the child.
  template <class T>
  std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
    insert(child, children_.size(), false);
    return child;
  }
  // Adds at an index 0..numChildren (a child of this container moves to that index).
  template <class T>
  std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, std::size_t index) {
    insert(child, index, true);
    return child;
  }
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
  }
  std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
  void removeChildren();

  std::size_t numChildren() const { return children_.size(); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  const std::shared_ptr<DisplayObject>& childAt(std::size_t index) const;
  // The index of a child, or -1 when it is not a child of this container.
  int childIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, std::size_t index);
  // Whether `object` is this container or lies anywhere below it.
  bool contains(const DisplayObject* object) const;

  // The first child with that instance name, or nullptr.
  std::shared_ptr<DisplayObject> childByName(std::string_view name) const;
  // Follows a path of instance names ("pop_up1/btn_share"); throws std::out_of_range when a part
  // is missing or is not a container.
  std::shared_ptr<DisplayObject> child(std::string_view path) const;
  // As child(), but of a given class; throws std::out_of_range when the child is of another one.
  template <class T>
  std::shared_ptr<T> childAs(std::string_view path) const {
    auto found = std::dynamic_pointer_cast<T>(child(path));
    if (!found) throwWrongType(path);
    return found;
  }
  // As child(), but nullptr when anything on the path is missing.
  std::shared_ptr<DisplayObject> find(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> findAs(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(find(path));
  }

  // Taps for the children: when off, no child can be a tap target and a tap anywhere on the
  // children goes to this container (if its own taps are on).
  bool tapChildren() const { return tapChildren_; }
  void setTapChildren(bool on) { tapChildren_ = on; }

  // The union of the visible children's bounds.
  Rect localBounds() const override;
  bool hitTestLocal(Point p) const override;

 private:
  friend class Stage;

  void insert(std::shared_ptr<DisplayObject> child, std::size_t index, bool exactIndex);
  std::shared_ptr<DisplayObject> resolve(std::string_view path, std::string* error) const;
  [[noreturn]] void throwWrongType(std::string_view path) const;

  // Stage membership of a subtree.
  static void collect(DisplayObject* root, std::vector<std::shared_ptr<DisplayObject>>& out);
  static void joinStage(DisplayObject* root, Stage* stage);
  static void sendRemovedFromStage(DisplayObject* root);
  static void leaveStage(DisplayObject* root, Stage* stage);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool tapChildren_ = true;
};

}  // namespace platform
