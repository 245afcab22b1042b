#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/Timeline.hpp"

namespace coravelle {

// The VIP sign-up: frame 1 asks for an e-mail address and posts it to the maker's mailing list,
// frame 2 thanks the player. Every showing starts again at the form with the placeholder.
class FeedBackPopup : public platform::Clip {
 public:
  // The placeholder in the address field, and its colour and that of typed text.
  static constexpr const char* _defEmail = "Please share your Email ID.";
  static constexpr std::uint32_t PLACEHOLDER_COLOR = 0xBE4E75;
  static constexpr std::uint32_t TYPED_COLOR = 0x77054D;
  // The address pattern, case-sensitive and unanchored.
  static constexpr const char* emailExpression = R"(([a-z0-9._-]+?)@([a-z0-9.-]+)\.([a-z]{2,4}))";

  explicit FeedBackPopup(std::shared_ptr<const platform::Timeline> timeline);

  // Whether the pattern finds an address anywhere in the text.
  static bool isValidEmail(const std::string& text);

  // What the back key does: off the stage with its listeners, no analytics event.
  void close();

 private:
  void initialize();
  void hook(const char* name, const char* type, void (FeedBackPopup::*handler)());
  void unhook();
  void showPlaceholder();
  void enableSubmit(bool enabled);
  std::string typed();

  void onFocusIn();
  void onFocusOut();
  void onChange();
  void onSubmit();
  void onLater();
  void onCool();
  static void postSignUp(const std::string& email);

  // The hooked notices; their targets are this popup's own children.
  std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, platform::ListenerId>> hooks_;
};

}  // namespace coravelle
