#pragma once

#include <array>
#include <functional>
#include <string>

namespace platform {

// What the game gives when it makes its rating prompt.
struct RatingPromptConfig {
  std::string storeId;  // the product's store identifier
  std::string title;
  std::string message;
  std::array<std::string, 3> labels;  // rate, later, never, in this order
  double daysUntilPrompt = 0;         // days since the first use (or since "later")
  int usesUntilPrompt = 0;            // runs of the game
  int eventsUntilPrompt = 0;          // significant events counted by the game
};

// The store-rating prompt: counts uses and events, decides when to ask, shows a three-button
// alert and reports what was chosen. Notices arrive later on the event thread; setting a
// handler replaces the one before.
class RatingPrompt {
 public:
  using Notice = std::function<void()>;
  virtual ~RatingPrompt() = default;

  // Called once per run, before the rest; counts this run as one use.
  virtual void create(const RatingPromptConfig& config) = 0;
  // On at first: the prompt then shows by itself whenever its conditions are met.
  virtual void setAutoPrompt(bool on) = 0;
  virtual void countEvent() = 0;
  virtual bool conditionsMet() const = 0;
  virtual bool ratedThisVersion() const = 0;
  virtual void show(const std::string& title, const std::string& message) = 0;

  virtual void onShown(Notice handler) = 0;
  virtual void onRateChosen(Notice handler) = 0;
  virtual void onLaterChosen(Notice handler) = 0;
  virtual void onNeverChosen(Notice handler) = 0;
};

}  // namespace platform
