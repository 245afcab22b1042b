#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AchievementsViewPresenter.hpp"
#include "platform/services/DeferredCalls.hpp"
#include "platform/services/GameService.hpp"
#include "platform/store/StoreRegistry.hpp"

namespace platform {

// An achievement the service knows: its identifier and the title its view shows.
struct GameServiceAchievement {
  std::string id;
  std::string title;
};

// Our own game service, one player account per installation.
//
// - signIn() answers kSignInDelayMs later: signed in (steered: sign-in failed). signOut()
//   answers kSignOutDelayMs later: signed out, always. signedIn() changes when the answer
//   arrives; it is false at every start.
// - unlock(id) answers kUnlockDelayMs later. It succeeds when, at the answer, the player is
//   signed in, the identifier is one of the catalogue's (any identifier when the catalogue is
//   empty) and unlocks are not steered to fail. A success adds the identifier to the service's
//   own record of unlocked achievements, kept in the store "svc_games"; unlocking one already
//   unlocked succeeds again.
// - showAchievementsView() puts up the catalogue with the service's unlocked state through the
//   presenter (identifiers unlocked but not in the catalogue follow, titled by identifier).
//   It does nothing while signed out or while the view is open. When the presenter reports it
//   closed, the view-closed notice follows at the next tick (0 ms).
class LocalGameService final : public GameService {
 public:
  static constexpr const char* kStoreName = "svc_games";
  static constexpr double kSignInDelayMs = 800;
  static constexpr double kSignOutDelayMs = 200;
  static constexpr double kUnlockDelayMs = 300;

  // The scheduler, registry and presenter must outlive the service.
  LocalGameService(Scheduler& scheduler, StoreRegistry& stores, AchievementsViewPresenter& presenter,
                   std::vector<GameServiceAchievement> catalogue);

  void signIn() override;
  void signOut() override;
  void unlock(const std::string& id) override;
  void showAchievementsView() override;
  bool signedIn() const override { return signedIn_; }

  void onSignedIn(Notice handler) override { onSignedIn_ = std::move(handler); }
  void onSignInFailed(Notice handler) override { onSignInFailed_ = std::move(handler); }
  void onSignedOut(Notice handler) override { onSignedOut_ = std::move(handler); }
  void onUnlockSucceeded(UnlockNotice handler) override { onUnlockSucceeded_ = std::move(handler); }
  void onUnlockFailed(UnlockNotice handler) override { onUnlockFailed_ = std::move(handler); }
  void onViewClosed(Notice handler) override { onViewClosed_ = std::move(handler); }

  // For tests: steering (it applies to answers still on the way) and what was asked.
  void steerSignInFails(bool fail) { signInFails_ = fail; }
  void steerUnlockFails(bool fail) { unlockFails_ = fail; }
  int signInRequests() const { return signInRequests_; }
  int signOutRequests() const { return signOutRequests_; }
  const std::vector<std::string>& unlockRequests() const { return unlockRequests_; }
  std::vector<std::string> unlockedIds() const;
  bool isUnlocked(const std::string& id) const;
  int viewsOpened() const { return viewsOpened_; }
  bool viewOpen() const { return viewOpen_; }
  std::vector<AchievementListEntry> achievementList() const;

 private:
  void answerUnlock(const std::string& id);
  bool known(const std::string& id) const;

  DeferredCalls later_;
  std::shared_ptr<LocalStore> store_;
  AchievementsViewPresenter& presenter_;
  std::vector<GameServiceAchievement> catalogue_;
  bool signedIn_ = false;
  bool viewOpen_ = false;
  bool signInFails_ = false;
  bool unlockFails_ = false;
  int signInRequests_ = 0;
  int signOutRequests_ = 0;
  int viewsOpened_ = 0;
  std::vector<std::string> unlockRequests_;
  Notice onSignedIn_, onSignInFailed_, onSignedOut_, onViewClosed_;
  UnlockNotice onUnlockSucceeded_, onUnlockFailed_;
};

}  // namespace platform
