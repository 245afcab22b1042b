/*
 * Builds a small test world on a manual clock and passes a test's taps, typing and back key
 * straight to the stage. Input moves no time: timers run when the test calls advance or settle.
 */
#include "support/Harness.hpp"

#include "platform/events/KeyEvent.hpp"
#include "support/StageDriver.hpp"

namespace coravelle::test {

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
  return findOnStage(*stage_, path);
}

void Harness::tap(std::string_view path) {
  tapOnStage(*stage_, path);
}

void Harness::tapAt(double designX, double designY) {
  stage_->pointerDown(designX, designY);
  stage_->pointerUp(designX, designY);
}

// textInput names no target, so the text goes to wherever the tap has put the focus.
void Harness::type(std::string_view path, const std::string& text) {
  tap(path);
  stage_->textInput(text);
}

void Harness::pressBack() {
  stage_->keyDown(platform::KeyEvent::BACK);
}

}  // namespace coravelle::test
