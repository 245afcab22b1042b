/*
 * Runs the e-mail sign-up popup: a form on frame 1 and a thank-you on frame 2. Each arrival on the
 * stage starts the form afresh; the field's events switch between placeholder and typed text and
 * set the submit button's look, and a submit posts the address and moves on. Listeners on the
 * children go through hook and unhook, so that a change of frame or an exit drops the old ones.
 */
#include "main/FeedBackPopup.hpp"

#include <regex>

#include "main/Platform.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/settings/Settings.hpp"

namespace coravelle {

namespace {

void logEvent(const char* name) {
  Platform::current().analytics->logEvent(name);
}

}  // namespace

// This listener is not in hooks_, so unhook leaves it and a popup shown again is set up again. The
// target test skips the event when it concerns another object.
FeedBackPopup::FeedBackPopup(std::shared_ptr<const platform::Timeline> timeline) : Clip(std::move(timeline)) {
  childAs<platform::TextField>("emailTxt")->setRestrict("a-z 0-9 ._@");
  addListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    if (e.target == this) initialize();
  });
}

// A match anywhere in the text is enough for regex_search, so only anchors in emailExpression
// itself can tie it to the whole text.
bool FeedBackPopup::isValidEmail(const std::string& text) {
  static const std::regex pattern(emailExpression);
  return std::regex_search(text, pattern);
}

void FeedBackPopup::initialize() {
  unhook();  // a popup moved to the top again starts afresh too
  logEvent("Open VIP List");
  gotoAndStop(1);
  showPlaceholder();
  hook("emailTxt", platform::Event::FOCUS_IN, &FeedBackPopup::onFocusIn);
  hook("emailTxt", platform::Event::FOCUS_OUT, &FeedBackPopup::onFocusOut);
  hook("emailTxt", platform::Event::CHANGE, &FeedBackPopup::onChange);
  hook("submitBtn", platform::Event::TAP, &FeedBackPopup::onSubmit);
  hook("laterBtn", platform::Event::TAP, &FeedBackPopup::onLater);
}

void FeedBackPopup::hook(const char* name, const char* type, void (FeedBackPopup::*handler)()) {
  const std::shared_ptr<platform::DisplayObject> target = child(name);
  hooks_.emplace_back(target,
                      target->addListener(type, [this, handler](platform::Event&) { (this->*handler)(); }));
}

void FeedBackPopup::unhook() {
  // A child of the form that the thank-you frame took away went with its listeners.
  for (const auto& [target, id] : hooks_)
    if (const auto alive = target.lock()) alive->removeListener(id);
  hooks_.clear();
}

std::string FeedBackPopup::typed() {
  return childAs<platform::TextField>("emailTxt")->text();
}

void FeedBackPopup::showPlaceholder() {
  auto field = childAs<platform::TextField>("emailTxt");
  field->setText(_defEmail);
  field->setTextColor(PLACEHOLDER_COLOR);
  enableSubmit(false);
}

// Changes only the frame; taps still arrive, which is why onSubmit checks the address again.
void FeedBackPopup::enableSubmit(bool enabled) {
  childAs<platform::Clip>("submitBtn")->gotoAndStop(enabled ? 1 : 2);
}

// A valid address stays for editing; anything else is cleared.
void FeedBackPopup::onFocusIn() {
  if (isValidEmail(typed())) return;
  auto field = childAs<platform::TextField>("emailTxt");
  field->setText("");
  field->setTextColor(TYPED_COLOR);
}

void FeedBackPopup::onChange() {
  enableSubmit(isValidEmail(typed()));
}

void FeedBackPopup::onFocusOut() {
  if (!isValidEmail(typed())) showPlaceholder();
}

void FeedBackPopup::onSubmit() {
  const std::string email = typed();
  if (!isValidEmail(email)) return;  // whatever the button shows
  logEvent("Popup VIP - Submit");
  postSignUp(email);
  // The form's listeners go before the frame changes, and cool_btn is hooked only after it, as it
  // is looked up on the thank-you frame.
  unhook();
  gotoAndStop(2);
  hook("cool_btn", platform::Event::TAP, &FeedBackPopup::onCool);
}

void FeedBackPopup::onCool() {
  unhook();
  removeFromParent();
}

void FeedBackPopup::onLater() {
  removeFromParent();
  unhook();
  logEvent("Popup VIP - Later");
}

void FeedBackPopup::close() {
  unhook();
  removeFromParent();
}

void FeedBackPopup::postSignUp(const std::string& email) {
  Platform& p = Platform::current();
  // The answer changes nothing, and a failed sign-up is neither reported nor tried again.
  p.app->web().post(p.settings->text("services.settingsHost") + "/feedback/submit",
                    {{"feedback", "-"}, {"game_id", "mgd_android"}, {"email_id", email}}, {});
}

}  // namespace coravelle
