/*
 * Simulates push registration: each registered sender is answered after a delay with a token that
 * is made once, saved in a store and reused from then on. Opened notifications are delivered
 * through the same deferred calls.
 */
#include "platform/services/LocalPushService.hpp"

#include <random>
#include <utility>

namespace platform {
namespace {

constexpr const char* kTokenKey = "token";
constexpr std::size_t kTokenDigits = 64;

// Accepts exactly 64 lowercase hex digits, the form newToken() makes.
bool isToken(const Value& value) {
  if (!value.isText()) return false;
  const std::string text = value.toText();
  return text.size() == kTokenDigits && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string newToken() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device random;
  // Both bounds are included, matching the sixteen digits above.
  std::uniform_int_distribution<int> digit(0, 15);
  std::string token;
  for (std::size_t i = 0; i < kTokenDigits; ++i) token += kDigits[digit(random)];
  return token;
}

}  // namespace

LocalPushService::LocalPushService(Scheduler& scheduler, StoreRegistry& stores)
    : later_(scheduler), store_(stores.open(kStoreName)) {}

void LocalPushService::registerSender(const std::string& senderNumber) {
  registrations_.push_back(senderNumber);
  later_.post(kTokenDelayMs, [this] {
    if (noToken_) return;
    callHandler(onToken_, tokenOrNew());
  });
}

void LocalPushService::simulateOpenedNotification(Value parameters) {
  later_.post(0, [this, parameters = std::move(parameters)] { callHandler(onOpened_, parameters); });
}

std::string LocalPushService::token() const {
  const Value stored = store_->data().get(kTokenKey);
  // A missing or malformed stored token reads as empty, which makes tokenOrNew() replace it.
  return isToken(stored) ? stored.toText() : std::string();
}

std::string LocalPushService::tokenOrNew() {
  std::string token = this->token();
  if (!token.empty()) return token;
  token = newToken();
  store_->data().set(kTokenKey, token);
  // Flushed before the token is handed out, so the next registration finds the same one.
  store_->flush();
  return token;
}

}  // namespace platform
