#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeferredCalls.hpp"
#include "platform/services/PushService.hpp"
#include "platform/store/StoreRegistry.hpp"

namespace platform {

// Our own push service. No push ever arrives on this machine; tests (and a developer) open one
// with simulateOpenedNotification().
//
// - registerSender() is answered kTokenDelayMs later by the token of this installation: 64
//   random hexadecimal digits, made at the first registration and kept in the store "svc_push",
//   so every run on the same data folder gets the same token. Steered to have no token, a
//   registration is never answered (as on a device without the push service) and no token is
//   made.
// - An opened notification reaches the handler set at the next tick (0 ms); with no handler
//   then, it is dropped.
class LocalPushService final : public PushService {
 public:
  static constexpr const char* kStoreName = "svc_push";
  static constexpr double kTokenDelayMs = 500;

  // The scheduler and the registry must outlive the service.
  LocalPushService(Scheduler& scheduler, StoreRegistry& stores);

  void registerSender(const std::string& senderNumber) override;
  void onToken(TokenNotice handler) override { onToken_ = std::move(handler); }
  void onNotificationOpened(OpenedNotice handler) override { onOpened_ = std::move(handler); }

  // For tests.
  void steerNoToken(bool noToken) { noToken_ = noToken; }
  void simulateOpenedNotification(Value parameters);
  const std::vector<std::string>& registrations() const { return registrations_; }
  // The token of this installation, "" before one was made.
  std::string token() const;

 private:
  std::string tokenOrNew();

  DeferredCalls later_;
  std::shared_ptr<LocalStore> store_;
  bool noToken_ = false;
  std::vector<std::string> registrations_;
  TokenNotice onToken_;
  OpenedNotice onOpened_;
};

}  // namespace platform
