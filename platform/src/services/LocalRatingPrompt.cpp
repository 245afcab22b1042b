/*
 * Decides when to ask for a rating, from uses, events and days counted in a store. create() and
 * countEvent() raise a counter, save it and post a check; if the conditions hold, show() puts up
 * the prompt and answer() records the choice. Handlers are called through posted tasks, not from
 * inside these methods.
 */
#include "platform/services/LocalRatingPrompt.hpp"

#include <cmath>
#include <utility>

#include "platform/log/Log.hpp"

namespace platform {
namespace {

constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

// Keys of the prompt's store.
constexpr const char* kVersion = "version";
constexpr const char* kCountingSince = "countingSinceMs";  // first use, or the last "later"
constexpr const char* kUses = "uses";
constexpr const char* kEvents = "events";
constexpr const char* kRatedVersion = "ratedVersion";
constexpr const char* kDeclined = "declined";

}  // namespace

LocalRatingPrompt::LocalRatingPrompt(Scheduler& scheduler, StoreRegistry& stores, const Clock& wallClock,
                                     RatingPromptUi& ui, UrlOpener openUrl, std::string detailsAddress,
                                     std::string appVersion)
    : later_(scheduler),
      store_(stores.open(kStoreName)),
      wallClock_(wallClock),
      ui_(ui),
      openUrl_(std::move(openUrl)),
      detailsAddress_(std::move(detailsAddress)),
      appVersion_(std::move(appVersion)) {}

void LocalRatingPrompt::create(const RatingPromptConfig& config) {
  config_ = config;
  Value data = store_->data();
  // A new app version, or a store with no start time, begins the count afresh; the use added below
  // then makes it 1. A refusal is not reset here, so it lasts across versions.
  if (data.get(kVersion).toText() != appVersion_ || !data.has(kCountingSince)) {
    data.set(kVersion, appVersion_);
    data.set(kCountingSince, wallClock_.nowMs());
    data.set(kUses, 0);
    data.set(kEvents, 0);
  }
  data.set(kUses, uses() + 1);
  save();
  later_.post(0, [this] { checkAutomatically(); });
}

void LocalRatingPrompt::countEvent() {
  store_->data().set(kEvents, events() + 1);
  save();
  later_.post(0, [this] { checkAutomatically(); });
}

bool LocalRatingPrompt::conditionsMet() const {
  if (conditionsOverride_) return *conditionsOverride_;
  // A rating blocks the prompt only for the version it was given in, a refusal for every version.
  if (declined() || ratedThisVersion()) return false;
  const double since = store_->data().get(kCountingSince).toNumber();
  // Days are fractional: 36 hours give 1.5, which does not meet a limit of 2. A start time that is
  // not a number counts as 0 days.
  const double days = std::isnan(since) ? 0 : (wallClock_.nowMs() - since) / kDayMs;
  return uses() >= config_.usesUntilPrompt && events() >= config_.eventsUntilPrompt &&
         days >= config_.daysUntilPrompt;
}

bool LocalRatingPrompt::ratedThisVersion() const {
  const Value rated = store_->data().get(kRatedVersion);
  return rated.isText() && rated.toText() == appVersion_;
}

bool LocalRatingPrompt::declined() const {
  return store_->data().get(kDeclined).truthy();
}
int LocalRatingPrompt::uses() const {
  return store_->data().get(kUses).toInt();
}
int LocalRatingPrompt::events() const {
  return store_->data().get(kEvents).toInt();
}

void LocalRatingPrompt::show(const std::string& title, const std::string& message) {
  if (showing_) return;
  // Set before the post, so a second show() or a check already queued does not bring up another
  // prompt.
  showing_ = true;
  later_.post(0, [this, title, message] {
    ui_.show(title, message, config_.labels,
             later_.guard(std::function<void(int)>([this](int i) { answer(i); })));
    callHandler(onShown_);
  });
}

void LocalRatingPrompt::answer(int index) {
  // Only the first answer to a prompt counts.
  if (!showing_) return;
  showing_ = false;
  Value data = store_->data();
  if (index == 0) {
    data.set(kRatedVersion, appVersion_);
    save();
    // The rating is already saved, so a page that fails to open is only logged and the prompt does
    // not return for this version.
    if (!openUrl_ || !openUrl_(detailsAddress_))
      log::warn("rating prompt: the store page could not be opened");
    notify(onRate_);
  } else if (index == 2) {
    data.set(kDeclined, true);
    save();
    notify(onNever_);
  } else {
    // Every index other than 0 and 2 lands here, including the -1 of a dismissed prompt. All three
    // conditions must then be met again from zero.
    data.set(kCountingSince, wallClock_.nowMs());
    data.set(kUses, 0);
    data.set(kEvents, 0);
    save();
    notify(onLater_);
  }
}

void LocalRatingPrompt::checkAutomatically() {
  if (autoPrompt_ && !showing_ && conditionsMet()) show(config_.title, config_.message);
}

// The handler set when the notice is delivered is the one called; it may replace itself.
void LocalRatingPrompt::notify(const Notice& handler) {
  // Captured by reference, so the argument must be a member that outlives the posted call, not a
  // temporary.
  later_.post(0, [&handler] { callHandler(handler); });
}

void LocalRatingPrompt::save() {
  store_->flush();
}

}  // namespace platform
