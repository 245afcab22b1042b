#pragma once

#include <functional>
#include <string>

#include "platform/value/Value.hpp"

namespace platform {

// The push notification service. Notices arrive later on the event thread; setting a handler
// replaces the one before.
class PushService {
 public:
  using TokenNotice = std::function<void(const std::string& token)>;
  // The opened push's parameters: an object, or null when it carried none.
  using OpenedNotice = std::function<void(const Value& parameters)>;
  virtual ~PushService() = default;

  // Registers with the sender number; answered by a token notice.
  virtual void registerSender(const std::string& senderNumber) = 0;
  virtual void onToken(TokenNotice handler) = 0;
  // The player opened the game from a push.
  virtual void onNotificationOpened(OpenedNotice handler) = 0;
};

}  // namespace platform
