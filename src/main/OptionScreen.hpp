#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/Clip.hpp"
#include "platform/display/Timeline.hpp"
#include "platform/events/ScopedListener.hpp"

namespace coravelle {

// The options overlay: sign-in to the store's game service, the achievements list, more games,
// the VIP sign-up, rate us and the sound switch, laid on the stage above every screen. It sets
// its sign-in and sound buttons when it first comes onto the stage and again only after it was
// closed (its back button or the back key); in between it keeps its seven taps hooked.
class OptionScreen : public platform::Clip {
 public:
  explicit OptionScreen(std::shared_ptr<const platform::Timeline> timeline);

  // What back_btn does: the taps go, the refresh waits for the next showing, off the stage.
  void close();

 private:
  void initialize();
  void hookRefresh();
  void hookTaps();
  void hook(const char* name, void (OptionScreen::*handler)());
  platform::Clip& button(const char* name);

  void onSign();
  void onSound();
  void onAchievements();
  void onMoreGames();
  void onVip();
  void onRateUs();

  platform::ListenerId refresh_ = 0;
  // The seven taps while hooked; the buttons are this overlay's own children.
  std::vector<std::pair<std::weak_ptr<platform::DisplayObject>, platform::ListenerId>> taps_;
  // Once asked for, the service's results are followed for as long as the overlay lives.
  platform::ScopedListener signedIn_;
  platform::ScopedListener signedOut_;
};

}  // namespace coravelle
