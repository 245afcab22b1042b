/*
 * Registers the device for push messages and acts on tokens, opened pushes and launch links.
 * initPNS connects the three callbacks: a token is stored and then sent to the server, the other
 * two may store a badge, and a launch link may also open a web address. Token and badge live in
 * the same store, and each change is flushed at once.
 */
#include "main/AndroidPNSHelper.hpp"

#include <cctype>
#include <string_view>

#include "main/Platform.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/app/ApplicationInvokeEvent.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/UrlEncoding.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/services/InvokeEvent.hpp"
#include "platform/services/PushService.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

namespace {

constexpr const char* kStoreName = "gcmSO";
constexpr const char* kRegIdKey = "regId";
constexpr const char* kBadgeKey = "badgeNumber";

// The prefix must be lower case, as only the text is folded: HTTP matches http, but not the other
// way round. The cast to unsigned char is needed because tolower is undefined for most negative
// values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Only a web address leaves the game from a launch link: never a file, a script or anything
// else a link might carry.
bool isWebAddress(std::string_view url) {
  // A bare scheme with nothing after it is refused, and so is an address that urlRefusal objects
  // to.
  for (std::string_view scheme : {"http://", "https://"})
    if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return !platform::urlRefusal(url);
  return false;
}

}  // namespace

std::shared_ptr<AndroidPNSHelper> AndroidPNSHelper::getInstance() {
  return std::make_shared<AndroidPNSHelper>();
}

AndroidPNSHelper::AndroidPNSHelper()
    : PUSH_SENDER_ID(Platform::current().settings->text("push.senderNumber")),
      ADD_DEVICE_URL(Platform::current().settings->text("push.serverHost") + "/android_devices/add"),
      gcmSO(Platform::current().stores->open(kStoreName)) {}

AndroidPNSHelper::~AndroidPNSHelper() {
  // push_ is set only by initPNS, so a helper that never listened leaves the service's handlers
  // alone. The handlers capture this and must be gone before the helper is.
  if (push_) {
    push_->onToken(nullptr);
    push_->onNotificationOpened(nullptr);
  }
}

void AndroidPNSHelper::initPNS(const std::string& id, const std::string& version,
                               const std::string& environment) {
  // Set before registering, because onToken puts all three into its query.
  applicationID = id;
  applicationVersion = version;
  applicationEnvironment = environment;

  Platform& p = Platform::current();
  invoke_ = {p.app->eventsPtr(), platform::ApplicationEvent::INVOKE, [this](platform::Event& e) {
               if (auto* invoke = dynamic_cast<platform::ApplicationInvokeEvent*>(&e))
                 onInvoke(invoke->invoke);
             }};
  // The service's notices call this helper; its destructor takes them back.
  push_ = p.push;
  push_->onNotificationOpened(
      [this](const platform::Value& parameters) { onNotificationOpened(parameters); });
  push_->onToken([this](const std::string& token) { onToken(token); });
  // Comes last, so that a token arriving at once already finds its handler.
  push_->registerSender(PUSH_SENDER_ID);
}

void AndroidPNSHelper::onToken(const std::string& token) {
  regId = token;
  // Read before the new token overwrites it. With A stored and B arriving, the store then holds B
  // and the query carries B as registration_id and A as old_registration_id; with no text stored,
  // the old field is left out.
  const platform::Value stored = gcmSO->data().get(kRegIdKey);
  lastregId = stored.isText() ? stored.toText() : std::string();
  // The new token is kept before it goes out, whatever the server makes of it.
  gcmSO->data().set(kRegIdKey, regId);
  gcmSO->flush();

  // The server's query opens with an empty field.
  std::string query = "?&registration_id=" + platform::percentEncode(regId);
  if (!lastregId.empty()) query += "&old_registration_id=" + platform::percentEncode(lastregId);
  query += "&app_id=" + platform::percentEncode(applicationID);
  query += "&app_version=" + platform::percentEncode(applicationVersion);
  query += "&apns_env=" + platform::percentEncode(applicationEnvironment);
  Platform::current().app->web().get(ADD_DEVICE_URL + query, {}, {});  // the answer is not read
}

void AndroidPNSHelper::onNotificationOpened(const platform::Value& parameters) {
  const platform::Value badge = parameters.get("badge");
  if (!badge.isNull()) setBadge(badge.toText());
}

void AndroidPNSHelper::onInvoke(const platform::InvokeEvent& invoke) {
  if (invoke.reason != platform::InvokeEvent::kOpenUrl || invoke.arguments.empty()) return;
  const platform::JsonResult parsed = platform::Value::parseJson(invoke.arguments.front());
  if (!parsed.ok()) return;
  const platform::Value link = *parsed.value;

  const platform::Value badge = link.get("badge");
  // Handled before the address, so a link whose address is refused still sets the badge. Unlike an
  // opened push, where any badge but null counts, this one must be truthy.
  if (badge.truthy()) setBadge(badge.toText());

  const platform::Value address = link.get("open_url");
  if (!address.truthy()) return;
  if (!address.isText() || !isWebAddress(address.toText())) {
    platform::log::warn("a launch link's address was not opened: it is not a web address");
    return;
  }
  Platform::current().opener->open(address.toText());
}

std::optional<std::string> AndroidPNSHelper::getBadge() const {
  const platform::Value badge = gcmSO->data().get(kBadgeKey);
  if (!badge.isText()) return std::nullopt;
  return badge.toText();
}

void AndroidPNSHelper::setBadge(const std::string& badge) {
  gcmSO->data().set(kBadgeKey, badge);
  gcmSO->flush();
}

// The key is given a null value, which is not text, so getBadge then returns nothing.
void AndroidPNSHelper::resetBadge() {
  gcmSO->data().set(kBadgeKey, nullptr);
  gcmSO->flush();
}

}  // namespace coravelle
