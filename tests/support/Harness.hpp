#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Stage.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"
#include "support/TempDir.hpp"
#include "support/TimeStepper.hpp"

namespace coravelle::test {

// A world for tests: a manual clock and its scheduler, a stage, and the local stores of a
// temporary data folder. Tests drive it as a player would: tap an object by its instance-name
// path, type into a field, press the back key, let time pass.
class Harness {
 public:
  Harness();
  ~Harness();

  platform::ManualClock& clock() { return clock_; }
  platform::Scheduler& scheduler() { return scheduler_; }
  platform::Stage& stage() { return *stage_; }
  platform::StoreRegistry& stores() { return *stores_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // Finds an object by its path of instance names from the stage ("pop_up1/btn_share"),
  // looking on the overlay first. Throws, naming the path, when nothing is there.
  std::shared_ptr<platform::DisplayObject> find(std::string_view path) const;

  // Presses and releases at the middle of the object at `path`, as a finger would. Fails the
  // test, naming both, when something else lies on top of it there or it cannot be seen.
  void tap(std::string_view path);
  // Taps the object at a design point.
  void tapAt(double designX, double designY);
  // Focuses the object at `path` with a tap, then types `text` into it.
  void type(std::string_view path, const std::string& text);
  // The device's back key (Escape on a desktop).
  void pressBack();

  // Lets `ms` of time pass, running every timer and frame on the way.
  void advance(double ms) { stepper_.advance(ms); }
  // Runs what is due now, such as answers deferred to "later on the event thread".
  void settle() { stepper_.runDue(); }

 private:
  TempDir dataDir_;
  platform::ManualClock clock_;
  platform::Scheduler scheduler_;
  std::shared_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::StoreRegistry> stores_;
  TimeStepper stepper_;
};

}  // namespace coravelle::test
