/*
 * Places a banner advert over the screen, times full-screen adverts and keeps the promotion that a
 * settings answer brings. The methods work on shared static state. createBanner registers the
 * callbacks: a loaded creative leads to alignBanner, leaving and coming back to onDeactivate and
 * onActivate, a closed full-screen advert to onFullScreenHidden. Settings answers go from
 * requestSettings into onAdvertSettings, which sets the spacing that checkInterstitial compares
 * with the clock. reset drops the listeners, open requests and banner and puts the values back to
 * their start.
 */
#include "main/AdHelper.hpp"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ScopedListener.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/PictureLoader.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/services/BannerAdNetwork.hpp"
#include "platform/services/FullScreenAdNetwork.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

namespace {

constexpr double kDefaultSpacing = 3;  // seconds, for an answer that is not JSON

// The banner's part in leaving the game and coming back.
platform::ScopedListener activate;
platform::ScopedListener deactivate;

// Advert-settings requests still on the way, so that the game's end drops their answers.
platform::WebClient* settingsClient = nullptr;
std::vector<std::shared_ptr<platform::RequestId>> settingsRequests;

void forget(const std::shared_ptr<platform::RequestId>& request) {
  std::erase(settingsRequests, request);
}

// A text field of the promotion; anything else counts as an empty text.
std::string promoText(const platform::Value& promo, std::string_view key) {
  const platform::Value value = promo.get(key);
  return value.isText() ? value.toText() : std::string();
}

}  // namespace

bool AdHelper::bannerHidden = false;
std::shared_ptr<platform::BannerView> AdHelper::_banner;
platform::Stage* AdHelper::_stage = nullptr;
std::string AdHelper::_vAlign;
std::string AdHelper::_hAlign;
bool AdHelper::bannerShowStatus = false;
double AdHelper::_interstitialFrequency = 0;
double AdHelper::lastInterstitialAt = 0;
std::string AdHelper::ingame_promo_img;
std::string AdHelper::ingame_promo_link;
std::unique_ptr<platform::PictureLoader> AdHelper::ingame_promo_loader;

void AdHelper::createBanner(platform::Stage* stageRef, const std::string& adUnitID,
                            platform::BannerSize adSize, const std::string& vAlignPosition,
                            const std::string& hAlignPosition) {
  Platform& p = Platform::current();
  // The full-screen adverts start with the banner; if they cannot, the banner still comes.
  try {
    p.fullScreenAds->start(p.settings->text("ads.publisherId"), 0);
    p.fullScreenAds->onVideoHidden(&AdHelper::onFullScreenHidden);
    p.fullScreenAds->onInterstitialHidden(&AdHelper::onFullScreenHidden);
  } catch (const std::exception& e) {
    platform::log::warn(std::string("the full-screen adverts did not start: ") + e.what());
  }

  // Checked only now, so the full-screen adverts start even without a stage.
  if (!stageRef) return;
  // Borrowed, and read again whenever a creative loads, so the stage must live until reset.
  _stage = stageRef;
  _banner = p.banners->createBanner(adUnitID, adSize);
  _banner->onLoaded([] { alignBanner(_vAlign, _hAlign); });
  _banner->onLoadFailed([](const std::string&) {});  // no new load is asked for
  _banner->onClicked([] {});

  auto app = p.app->eventsPtr();
  activate = {app, platform::ApplicationEvent::ACTIVATE, [](platform::Event&) { onActivate(); }};
  deactivate = {app, platform::ApplicationEvent::DEACTIVATE, [](platform::Event&) { onDeactivate(); }};

  alignBanner(vAlignPosition, hAlignPosition);
}

void AdHelper::alignBanner(const std::string& vAlignPosition, const std::string& hAlignPosition) {
  if (!_banner) return;
  // The vertical choice is kept as given, the horizontal one as centre, so left or right holds for
  // this placing only. When a creative loads, the arguments are _vAlign and _hAlign themselves,
  // and the second assignment then writes to hAlignPosition as well.
  _vAlign = vAlignPosition;
  _hAlign = ALIGN_CENTER;

  // Device pixels: the banner lies over the screen, not in the design.
  const double creativeWidth = _banner->creativeWidth();
  const double creativeHeight = _banner->creativeHeight();
  if (_banner->width() != creativeWidth) _banner->setWidth(creativeWidth);
  if (_banner->height() != creativeHeight) _banner->setHeight(creativeHeight);

  // With a screen 1080 wide and a creative 320 wide, right gives x = 760 and the middle x = 380. A
  // vertical value other than top or bottom leaves y as it was.
  const double screenWidth = _stage->screenWidth();
  const double screenHeight = _stage->screenHeight();
  if (hAlignPosition == ALIGN_LEFT)
    _banner->setX(0);
  else if (hAlignPosition == ALIGN_RIGHT)
    _banner->setX(screenWidth - creativeWidth);
  else
    _banner->setX((screenWidth - creativeWidth) / 2);

  if (vAlignPosition == ALIGN_TOP)
    _banner->setY(0);
  else if (vAlignPosition == ALIGN_BOTTOM)
    _banner->setY(screenHeight - creativeHeight);
}

void AdHelper::loadBanner() {
  if (_banner) _banner->load();
}

void AdHelper::showBanner() {
  if (!_banner) return;
  _banner->show();
  bannerHidden = false;
}

void AdHelper::hideBanner() {
  if (!_banner) return;
  _banner->remove();
  bannerHidden = true;
}

void AdHelper::onDeactivate() {
  // A banner already hidden does not set bannerShowStatus, so coming back does not show one that
  // the game itself had taken away.
  if (bannerHidden) return;
  hideBanner();
  bannerShowStatus = true;
}

void AdHelper::onActivate() {
  if (!bannerShowStatus) return;
  showBanner();
  bannerShowStatus = false;
}

void AdHelper::createInterstitial(const std::string& freqURL) {
  requestSettings(freqURL);
}

void AdHelper::getInterstitialCount(const std::string& freqURL) {
  requestSettings(freqURL);
}

void AdHelper::requestSettings(const std::string& freqURL) {
  platform::WebClient& web = Platform::current().app->web();
  settingsClient = &web;
  // The id is known only once get returns, but the callbacks are built before, so they share this
  // holder. 0 means no id yet, and reset skips such an entry. Should an answer come during get,
  // the write after it still has a live holder.
  auto request = std::make_shared<platform::RequestId>(0);
  settingsRequests.push_back(request);
  platform::WebCallbacks callbacks;
  callbacks.onComplete = [request](const std::string& answer) {
    forget(request);
    onAdvertSettings(answer);
  };
  // No answer changes nothing, and nothing is asked again until the next end screen.
  callbacks.onError = [request](const std::string&) { forget(request); };
  *request = web.get(freqURL, {}, std::move(callbacks));
}

// An answer that is not JSON, or is JSON null, gives the default spacing; one with a null result
// keeps the old one; one with interstitial_timer 60 gives 60. The promotion is replaced only by an
// object, and a picture is loaded only when its address is not empty.
void AdHelper::onAdvertSettings(const std::string& answer) {
  platform::Value spacing = kDefaultSpacing;
  const platform::JsonResult parsed = platform::Value::parseJson(answer);
  if (parsed.ok() && !parsed.value->isNull()) {
    const platform::Value result = parsed.value->get("result");
    if (result.isNull()) return;  // an answer without settings changes nothing
    // A missing spacing is no number: no full-screen advert until an answer brings one.
    spacing = result.find("interstitial_timer").value_or(std::numeric_limits<double>::quiet_NaN());
    const platform::Value promo = result.get("ingame_promo");
    if (promo.isObject()) {
      ingame_promo_img = promoText(promo, "image_url");
      ingame_promo_link = promoText(promo, "click_url");
      if (!ingame_promo_img.empty()) {
        ingame_promo_loader = std::make_unique<platform::PictureLoader>(Platform::current().app->web());
        ingame_promo_loader->load(ingame_promo_img);
      }
    }
  }
  _interstitialFrequency = spacing.toNumber();
}

double AdHelper::clock() {
  return Platform::current().app->clock().nowMs();
}

void AdHelper::checkInterstitial() {
  // The spacing is in seconds, the clock in milliseconds: with 60 and a last time of 100000,
  // 159999 is too early and 160000 lets the advert through. Before any answer the spacing is 0,
  // which holds nothing back.
  const double now = clock();
  // NaN compares false: a spacing that is no number never lets an advert through.
  if (now - lastInterstitialAt >= _interstitialFrequency * 1000) {
    showInterstitial();
    lastInterstitialAt = now;
  }
}

void AdHelper::showInterstitial() {
  platform::FullScreenAdNetwork& ads = *Platform::current().fullScreenAds;
  const bool video = ads.isVideoReady();
  if (video)
    ads.showVideo();
  else
    ads.showInterstitial();

  // muteByAd records who muted: sound that was on is muted here and turned on again in
  // onFullScreenHidden, while sound that was already muted stays so after the advert.
  if (!SoundManager::muteStatus) {
    SoundManager::callBack().muteAllMusic();
    GameCore::muteByAd = true;
  } else {
    GameCore::muteByAd = false;
  }
  if (!video) ads.fetchVideo();
}

void AdHelper::onFullScreenHidden() {
  if (GameCore::muteByAd) {
    GameCore::muteByAd = false;
    SoundManager::callBack().unMuteAllMusic();
  }
  Platform::current().fullScreenAds->fetchVideo();
  // The spacing counts again from the closing, so time spent watching does not use it up.
  lastInterstitialAt = clock();
}

// The loader stays owned here: the next answer with a picture, or reset, destroys it, and the
// pointer is then no longer valid.
platform::PictureLoader* AdHelper::getPromoImage() {
  return ingame_promo_loader.get();
}

std::string AdHelper::getPromoLink() {
  return ingame_promo_link;
}

void AdHelper::reset() {
  activate.reset();
  deactivate.reset();
  // A listed request implies that settingsClient is set, since requestSettings sets it first. The
  // client is borrowed, so it must still exist when reset cancels through it.
  for (const auto& request : settingsRequests)
    if (*request) settingsClient->cancel(*request);
  settingsRequests.clear();
  settingsClient = nullptr;
  bannerHidden = false;
  _banner.reset();
  _stage = nullptr;
  _vAlign.clear();
  _hAlign.clear();
  bannerShowStatus = false;
  _interstitialFrequency = 0;
  lastInterstitialAt = 0;
  ingame_promo_img.clear();
  ingame_promo_link.clear();
  ingame_promo_loader.reset();
}

}  // namespace coravelle
