#pragma once

#include <functional>
#include <string>

namespace platform {

// The store's game service: sign-in, achievements unlocked by identifier, and the service's own
// achievements view. Every request is answered later on the event thread; setting a handler
// replaces the one before.
class GameService {
 public:
  using Notice = std::function<void()>;
  using UnlockNotice = std::function<void(const std::string& id)>;
  virtual ~GameService() = default;

  virtual void signIn() = 0;                       // answered by signed in or sign-in failed
  virtual void signOut() = 0;                      // answered by signed out
  virtual void unlock(const std::string& id) = 0;  // answered by unlock succeeded or failed
  virtual void showAchievementsView() = 0;         // the view closing gives view closed
  virtual bool signedIn() const = 0;

  virtual void onSignedIn(Notice handler) = 0;
  virtual void onSignInFailed(Notice handler) = 0;
  virtual void onSignedOut(Notice handler) = 0;
  virtual void onUnlockSucceeded(UnlockNotice handler) = 0;
  virtual void onUnlockFailed(UnlockNotice handler) = 0;
  virtual void onViewClosed(Notice handler) = 0;
};

}  // namespace platform
