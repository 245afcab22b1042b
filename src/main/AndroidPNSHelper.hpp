#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/events/ScopedListener.hpp"

namespace platform {
class LocalStore;
class PushService;
class Value;
struct InvokeEvent;
}  // namespace platform

namespace coravelle {

// Push registration and the badge number. Every helper works on the one push store "gcmSO";
// only the helper on which initPNS was called hears the push service's tokens and opened pushes
// and the game's launch links, for as long as it lives.
//
// - A token is stored under `regId` before it goes to the maker's push server, with the token
//   stored before it as the old one.
// - An opened push or a launch link may carry a badge number, kept under `badgeNumber`.
// - A launch link's `open_url` is opened in the browser when it is a web address.
class AndroidPNSHelper {
 public:
  // A new helper each time, over the same push store.
  static std::shared_ptr<AndroidPNSHelper> getInstance();

  AndroidPNSHelper();
  ~AndroidPNSHelper();
  AndroidPNSHelper(const AndroidPNSHelper&) = delete;
  AndroidPNSHelper& operator=(const AndroidPNSHelper&) = delete;

  // Keeps the product's number at the push server, the version and the environment, listens
  // for tokens, opened pushes and launch links, and registers with the push service.
  void initPNS(const std::string& id, const std::string& version, const std::string& environment);
  // The stored badge number, or nothing.
  std::optional<std::string> getBadge() const;
  void setBadge(const std::string& badge);
  void resetBadge();

  const std::string PUSH_SENDER_ID;  // the push service's sender number
  const std::string ADD_DEVICE_URL;  // the registration address on the maker's push server
  std::string applicationID;
  std::string applicationVersion;
  std::string applicationEnvironment;
  std::string regId;      // the token of the last token event
  std::string lastregId;  // the token stored before it, or ""
  std::shared_ptr<platform::LocalStore> gcmSO;

 private:
  void onToken(const std::string& token);
  void onNotificationOpened(const platform::Value& parameters);
  void onInvoke(const platform::InvokeEvent& invoke);

  platform::PushService* push_ = nullptr;  // set while this helper hears the push service
  platform::ScopedListener invoke_;
};

}  // namespace coravelle
