/*
 * Passes the game's calls to the game service and turns the service's callbacks into
 * AchievementEvents. init() sets the callbacks before it signs in; calls made without it still
 * reach the service, but this handler raises no events for them.
 */
#include "achievement/handlers/AndroidACH.hpp"

#include "achievement/AchievementEvent.hpp"
#include "platform/services/GameService.hpp"

namespace coravelle {

AndroidACH::~AndroidACH() {
  // The callbacks hold this, so they must be emptied before the handler goes; one that never ran
  // init() leaves the service's callbacks alone.
  if (!listening_) return;
  service_.onSignedIn({});
  service_.onSignInFailed({});
  service_.onSignedOut({});
  service_.onUnlockSucceeded({});
  service_.onUnlockFailed({});
}

void AndroidACH::raise(const char* type) {
  AchievementEvent event(type);
  dispatch(event);
}

void AndroidACH::init() {
  // A repeated init() only signs in again.
  if (!listening_) {
    listening_ = true;
    service_.onSignedIn([this] { raise(AchievementEvent::ACH_INIT_SUCCESS); });
    service_.onSignInFailed([this] { raise(AchievementEvent::ACH_INIT_FAIL); });
    service_.onSignedOut([this] { raise(AchievementEvent::ACH_SIGN_OUT); });
    service_.onUnlockSucceeded([this](const std::string&) { raise(AchievementEvent::ACH_UNLOCK_SUCCESS); });
    service_.onUnlockFailed([this](const std::string&) { raise(AchievementEvent::ACH_UNLOCK_FAIL); });
  }
  service_.signIn();
}

void AndroidACH::signOut() {
  service_.signOut();
}
void AndroidACH::signIn() {
  service_.signIn();
}
void AndroidACH::unlock(const std::string& id) {
  service_.unlock(id);
}
void AndroidACH::showAchievement() {
  service_.showAchievementsView();
}
bool AndroidACH::isSignedIn() const {
  return service_.signedIn();
}

}  // namespace coravelle
