#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/events/KeyEvent.hpp"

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

Harness::Harness()
    : dataDir_("coravelle-harness"),
      scheduler_(clock_),
      stage_(std::make_shared<platform::Stage>(scheduler_)),
      stores_(std::make_unique<platform::StoreRegistry>(dataDir_.path() / "data")),
      stepper_(clock_, scheduler_) {}

Harness::~Harness() {
  // The stage and its objects go before the scheduler they hold tasks on.
  stage_->removeChildren();
  stage_.reset();
}

std::shared_ptr<platform::DisplayObject> Harness::find(std::string_view path) const {
  if (auto onTop = stage_->overlay().find(path)) return onTop;
  return stage_->child(path);
}

void Harness::tap(std::string_view path) {
  const auto object = find(path);
  ASSERT_TRUE(seen(*object)) << "tap '" << path << "': it is not on the stage, or not visible";
  const platform::Rect bounds = object->boundsIn(nullptr);
  const double x = bounds.x + bounds.width / 2;
  const double y = bounds.y + bounds.height / 2;
  const platform::DisplayObject* hit = stage_->hitTest(x, y);
  ASSERT_TRUE(hit && (isSelfOrAncestor(object.get(), hit) || isSelfOrAncestor(hit, object.get())))
      << "tap '" << path << "' at (" << x << ", " << y << ") reaches "
      << (hit ? "'" + hit->name() + "'" : std::string("nothing")) << " instead";
  tapAt(x, y);
}

void Harness::tapAt(double designX, double designY) {
  stage_->pointerDown(designX, designY);
  stage_->pointerUp(designX, designY);
}

void Harness::type(std::string_view path, const std::string& text) {
  tap(path);
  stage_->textInput(text);
}

void Harness::pressBack() { stage_->keyDown(platform::KeyEvent::BACK); }

}  // namespace coravelle::test
