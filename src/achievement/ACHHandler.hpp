#pragma once

#include <string>

#include "platform/events/EventSource.hpp"

namespace coravelle {

// What the achievement manager asks of a store's game service. Results come back as
// AchievementEvents raised on the handler.
class ACHHandler : public platform::EventSource {
 public:
  virtual void init() = 0;  // start the service and sign in
  virtual void signOut() = 0;
  virtual void signIn() = 0;
  virtual void unlock(const std::string& id) = 0;
  virtual void showAchievement() = 0;
  virtual bool isSignedIn() const = 0;
};

}  // namespace coravelle
