#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/DeferredCalls.hpp"
#include "platform/services/RatingPrompt.hpp"
#include "platform/services/RatingPromptUi.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

// Our own rating prompt. It keeps its counters in the store "svc_rating" (flushed at every
// change), never in the game's stores.
//
// Counting: create() counts one use (one run of the game); countEvent() one significant event;
// the days run from the first use on the wall clock. The conditions are met when the player has
// neither rated this version nor chosen "never", and uses, events and whole days have each
// reached the numbers given to create().
//
// The choices:
// - rate: remembered as "rated this version"; the store's details page is opened through
//   openUrl (a failure is logged). Asked again only after an update.
// - later (also a dismissed alert): uses, events and days start again from zero.
// - never: never asked again, also after an update.
// A new application version starts the uses, events and days again.
//
// Timing: show() puts up the alert and the shown notice at the next tick (0 ms); a choice is
// reported at the next tick after the alert answers. While one alert is up, show() does
// nothing. Automatic prompting looks at the conditions at the next tick after create() and
// after each counted event, so switching it off right after create() keeps it quiet.
class LocalRatingPrompt final : public RatingPrompt {
 public:
  static constexpr const char* kStoreName = "svc_rating";
  using UrlOpener = std::function<bool(const std::string& address)>;

  // `detailsAddress`: the store's details page of this application, opened by "rate";
  // `appVersion`: the version whose rating is remembered; `wallClock`: calendar milliseconds.
  // The scheduler, store registry, clock and alert must outlive the prompt.
  LocalRatingPrompt(Scheduler& scheduler, StoreRegistry& stores, const Clock& wallClock, RatingPromptUi& ui,
                    UrlOpener openUrl, std::string detailsAddress, std::string appVersion);

  void create(const RatingPromptConfig& config) override;
  void setAutoPrompt(bool on) override { autoPrompt_ = on; }
  void countEvent() override;
  bool conditionsMet() const override;
  bool ratedThisVersion() const override;
  void show(const std::string& title, const std::string& message) override;

  void onShown(Notice handler) override { onShown_ = std::move(handler); }
  void onRateChosen(Notice handler) override { onRate_ = std::move(handler); }
  void onLaterChosen(Notice handler) override { onLater_ = std::move(handler); }
  void onNeverChosen(Notice handler) override { onNever_ = std::move(handler); }

  // For tests: force the conditions met (true) or not (false); nothing gives back the counting.
  void steerConditions(std::optional<bool> met) { conditionsOverride_ = met; }
  bool autoPrompt() const { return autoPrompt_; }
  bool showing() const { return showing_; }
  bool declined() const;
  int uses() const;
  int events() const;
  const RatingPromptConfig& config() const { return config_; }

 private:
  void answer(int index);
  void checkAutomatically();
  void notify(const Notice& handler);
  void save();

  DeferredCalls later_;
  std::shared_ptr<LocalStore> store_;
  const Clock& wallClock_;
  RatingPromptUi& ui_;
  UrlOpener openUrl_;
  std::string detailsAddress_;
  std::string appVersion_;
  RatingPromptConfig config_;
  bool autoPrompt_ = true;
  bool showing_ = false;
  std::optional<bool> conditionsOverride_;
  Notice onShown_, onRate_, onLater_, onNever_;
};

}  // namespace platform
