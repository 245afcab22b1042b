/*
 * Finds objects by path and taps them at the middle of their bounds. Before pressing, a tap checks
 * that the object is visible and that the hit test at that point reaches it; a failed check ends
 * the tap with no press sent.
 */
#include "support/StageDriver.hpp"

#include <gtest/gtest.h>

namespace coravelle::test {

namespace {

bool isSelfOrAncestor(const platform::DisplayObject* candidate, const platform::DisplayObject* object) {
  for (const platform::DisplayObject* o = object; o; o = o->parent())
    if (o == candidate) return true;
  return false;
}

bool seen(const platform::DisplayObject& object) {
  for (const platform::DisplayObject* o = &object; o; o = o->parent())
    if (!o->visible()) return false;
  return object.stage() != nullptr;
}

}  // namespace

std::shared_ptr<platform::DisplayObject> findOnStage(const platform::Stage& stage, std::string_view path) {
  if (auto onTop = stage.overlay().find(path)) return onTop;
  return stage.child(path);
}

void tapOnStage(platform::Stage& stage, std::string_view path) {
  tapObject(stage, *findOnStage(stage, path), path);
}

void tapObject(platform::Stage& stage, const platform::DisplayObject& object, std::string_view path) {
  ASSERT_TRUE(seen(object)) << "tap '" << path << "': it is not on the stage, or not visible";
  const platform::Rect bounds = object.boundsIn(nullptr);
  const double x = bounds.x + bounds.width / 2;
  const double y = bounds.y + bounds.height / 2;
  const platform::DisplayObject* hit = stage.hitTest(x, y);
  // The hit may be a part inside the object, such as a button's label, or a container around it
  // that takes the touch. An unrelated object on top, such as a popup beside it in the tree,
  // fails.
  ASSERT_TRUE(hit && (isSelfOrAncestor(&object, hit) || isSelfOrAncestor(hit, &object)))
      << "tap '" << path << "' at (" << x << ", " << y << ") reaches "
      << (hit ? "'" + hit->name() + "'" : std::string("nothing")) << " instead";
  stage.pointerDown(x, y);
  stage.pointerUp(x, y);
}

}  // namespace coravelle::test
