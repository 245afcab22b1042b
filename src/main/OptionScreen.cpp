/*
 * Runs the options overlay from one showing to the next: arriving on the stage sets the sign-in
 * and sound buttons and hooks the taps, and closing unhooks them and arms the refresh again. A
 * nonzero refresh_ means that refresh is still waiting. Sign-in and sign-out results come back as
 * achievement manager events, while achievements, more games, VIP and rating are handed to
 * GameCore.
 */
#include "main/OptionScreen.hpp"

#include "achievement/AchievementEvent.hpp"
#include "achievement/AchievementManager.hpp"
#include "main/GameCore.hpp"
#include "main/SoundButton.hpp"
#include "platform/events/Event.hpp"

namespace coravelle {

OptionScreen::OptionScreen(std::shared_ptr<const platform::Timeline> timeline) : Clip(std::move(timeline)) {
  hookRefresh();
}

void OptionScreen::hookRefresh() {
  refresh_ = addListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    // The same event with another object as its target leaves the refresh waiting.
    if (e.target == this) initialize();
  });
}

void OptionScreen::initialize() {
  // Without this, coming onto the stage again before close() would hook every tap a second time.
  removeListener(refresh_);
  refresh_ = 0;
  button("sign_btn").gotoAndStop(AchievementManager::_achInitSuccess ? 2 : 1);
  soundButton::show(button("snd_btn"));
  hookTaps();
}

platform::Clip& OptionScreen::button(const char* name) {
  return *childAs<platform::Clip>(name);
}

void OptionScreen::hook(const char* name, void (OptionScreen::*handler)()) {
  // The buttons are this overlay's own children, so their listeners may hold `this`.
  const std::shared_ptr<platform::DisplayObject> target = child(name);
  // The weak pointer lets close() skip a button that is already gone.
  taps_.emplace_back(target, target->addListener(platform::Event::TAP,
                                                 [this, handler](platform::Event&) { (this->*handler)(); }));
}

void OptionScreen::hookTaps() {
  hook("sign_btn", &OptionScreen::onSign);
  hook("snd_btn", &OptionScreen::onSound);
  hook("ach_btn", &OptionScreen::onAchievements);
  hook("mg_btn", &OptionScreen::onMoreGames);
  hook("vip_btn", &OptionScreen::onVip);
  hook("rateus_btn", &OptionScreen::onRateUs);
  hook("back_btn", &OptionScreen::close);
}

void OptionScreen::close() {
  for (const auto& [target, id] : taps_)
    if (const auto alive = target.lock()) alive->removeListener(id);
  taps_.clear();
  // Closing twice, or before the first showing, finds the refresh still hooked; a second one would
  // run initialize() twice and double the taps.
  if (!refresh_) hookRefresh();
  removeFromParent();
}

void OptionScreen::onSign() {
  auto& achievements = AchievementManager::getInstance();
  platform::Clip& sign = button("sign_btn");
  // The frame shown picks the action: 2 signs out, 1 goes on to sign in.
  if (sign.currentFrame() == 2) {
    // Signing out needs no network.
    if (!signedOut_.active())
      signedOut_ = {AchievementManager::getInstancePtr(), AchievementEvent::ACH_SIGN_OUT,
                    [this](platform::Event&) { button("sign_btn").gotoAndStop(1); }};
    achievements.signOut();
    return;
  }
  if (!GameCore::netConnectionAvailable) {
    GameCore::showNetConnectionAlert();
    return;
  }
  // Listening starts before signIn(), so a success raised during the call is caught too; active()
  // keeps repeated taps to one listener.
  if (!signedIn_.active())
    signedIn_ = {AchievementManager::getInstancePtr(), AchievementEvent::ACH_INIT_SUCCESS,
                 [this](platform::Event&) { button("sign_btn").gotoAndStop(2); }};
  achievements.signIn();
}

void OptionScreen::onSound() {
  soundButton::toggle(button("snd_btn"));
}

void OptionScreen::onAchievements() {
  if (GameCore* core = GameCore::instance()) core->onAchivements();
}

void OptionScreen::onMoreGames() {
  if (GameCore* core = GameCore::instance()) core->onMoregamesClick();
}

void OptionScreen::onVip() {
  if (GameCore* core = GameCore::instance()) core->onFeedBack();
}

void OptionScreen::onRateUs() {
  if (GameCore* core = GameCore::instance()) core->rateUs();
}

}  // namespace coravelle
