/*
 * Simulates a game service whose sign-in, sign-out and unlock requests are counted or recorded at
 * once and answered later through handlers. Unlocked ids are kept in a store, and both the unlock
 * check and the achievements view read them from there. Unlocking and opening the view need a
 * signed-in player.
 */
#include "platform/services/LocalGameService.hpp"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
constexpr const char* kUnlockedKey = "unlocked";
}  // namespace

LocalGameService::LocalGameService(Scheduler& scheduler, StoreRegistry& stores,
                                   AchievementsViewPresenter& presenter,
                                   std::vector<GameServiceAchievement> catalogue)
    : later_(scheduler),
      store_(stores.open(kStoreName)),
      presenter_(presenter),
      catalogue_(std::move(catalogue)) {}

void LocalGameService::signIn() {
  ++signInRequests_;
  later_.post(kSignInDelayMs, [this] {
    // The outcome is decided when the delay ends, so a failure switched on after the request still
    // applies. A failed sign-in also ends an earlier session.
    if (signInFails_) {
      signedIn_ = false;
      callHandler(onSignInFailed_);
    } else {
      signedIn_ = true;
      callHandler(onSignedIn_);
    }
  });
}

void LocalGameService::signOut() {
  ++signOutRequests_;
  later_.post(kSignOutDelayMs, [this] {
    signedIn_ = false;
    callHandler(onSignedOut_);
  });
}

void LocalGameService::unlock(const std::string& id) {
  unlockRequests_.push_back(id);
  later_.post(kUnlockDelayMs, [this, id] { answerUnlock(id); });
}

void LocalGameService::answerUnlock(const std::string& id) {
  // Sign-in is checked now, not when unlock() was called, so an unlock requested during a sign-in
  // succeeds if the sign-in is answered first.
  if (!signedIn_ || unlockFails_ || !known(id)) {
    callHandler(onUnlockFailed_, id);
    return;
  }
  // Unlocking an id again reports success but writes nothing, so the store holds no second copy.
  if (!isUnlocked(id)) {
    Value data = store_->data();
    if (!data.get(kUnlockedKey).isArray()) data.set(kUnlockedKey, Value::array());
    data.get(kUnlockedKey).push(id);
    store_->flush();
  }
  callHandler(onUnlockSucceeded_, id);
}

bool LocalGameService::known(const std::string& id) const {
  // An empty catalogue accepts every id.
  return catalogue_.empty() || std::any_of(catalogue_.begin(), catalogue_.end(),
                                           [&id](const GameServiceAchievement& a) { return a.id == id; });
}

std::vector<std::string> LocalGameService::unlockedIds() const {
  std::vector<std::string> ids;
  const Value unlocked = store_->data().get(kUnlockedKey);
  for (std::size_t i = 0; i < unlocked.size(); ++i)
    if (unlocked.at(i).isText()) ids.push_back(unlocked.at(i).toText());
  return ids;
}

bool LocalGameService::isUnlocked(const std::string& id) const {
  const auto ids = unlockedIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<AchievementListEntry> LocalGameService::achievementList() const {
  std::vector<AchievementListEntry> list;
  const auto unlocked = unlockedIds();
  auto isIn = [&unlocked](const std::string& id) {
    return std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
  };
  for (const GameServiceAchievement& a : catalogue_) list.push_back({a.id, a.title, isIn(a.id)});
  // Stored ids outside the catalogue follow it, with the id as title. With a catalogue of a and b
  // and a stored b and z, the list is a locked, b unlocked, z unlocked. Searching the growing list
  // also keeps a repeated stored id from appearing twice.
  for (const std::string& id : unlocked)
    if (!std::any_of(list.begin(), list.end(), [&id](const AchievementListEntry& e) { return e.id == id; }))
      list.push_back({id, id, true});
  return list;
}

void LocalGameService::showAchievementsView() {
  if (!signedIn_ || viewOpen_) return;
  // Set before the presenter is called, so a close reported from inside show() is still accepted.
  viewOpen_ = true;
  ++viewsOpened_;
  presenter_.show(achievementList(), later_.guard(std::function<void()>([this] {
    if (!viewOpen_) return;
    viewOpen_ = false;
    later_.post(0, [this] { callHandler(onViewClosed_); });
  })));
}

}  // namespace platform
