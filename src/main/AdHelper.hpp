#pragma once

#include <memory>
#include <string>

#include "platform/services/BannerView.hpp"

namespace platform {
class PictureLoader;
class Stage;
}  // namespace platform

namespace coravelle {

// The adverts around the game. All static. The banner is made by the adverts' start-up; until
// then (and on a device without a banner) every banner operation does nothing.
//
// - The banner sits at the top of the screen, centred by its creative's size in device pixels,
//   and is placed again each time a creative has loaded. Leaving the game takes a showing banner
//   away; coming back brings it back.
// - The advert settings (the spacing of full-screen adverts and the promotion) come from the
//   maker's settings service; every end screen asks again.
// - A full-screen advert (a ready video first, else an interstitial) comes only once the
//   spacing has passed since one was last asked for or closed, with the sound muted while it
//   shows when it was on.
class AdHelper {
 public:
  AdHelper() = delete;

  static constexpr const char* ALIGN_TOP = "ALIGN_TOP";
  static constexpr const char* ALIGN_BOTTOM = "ALIGN_BOTTOM";
  static constexpr const char* ALIGN_LEFT = "ALIGN_LEFT";
  static constexpr const char* ALIGN_RIGHT = "ALIGN_RIGHT";
  static constexpr const char* ALIGN_CENTER = "ALIGN_CENTER";

  // Starts the full-screen advert network, then makes the one banner on this stage and places
  // it. Without a stage there is no banner.
  static void createBanner(platform::Stage* stageRef, const std::string& adUnitID,
                           platform::BannerSize adSize, const std::string& vAlignPosition = ALIGN_TOP,
                           const std::string& hAlignPosition = ALIGN_CENTER);
  // Places the banner from its creative's size at the screen's top (or bottom) edge and its
  // left, right or middle. A creative that loads later is placed again centred.
  static void alignBanner(const std::string& vAlignPosition, const std::string& hAlignPosition);
  static void loadBanner();
  static void showBanner();
  static void hideBanner();
  // The first request of the advert settings, at start-up.
  static void createInterstitial(const std::string& freqURL);
  // Asks the maker's settings service for the advert settings again.
  static void getInterstitialCount(const std::string& freqURL);
  // A full-screen advert, when the advert settings' spacing has passed since the last one.
  static void checkInterstitial();
  // A ready video advert, else an interstitial, with the sound muted while it shows.
  static void showInterstitial();
  // The promotion picture's loader, or null.
  static platform::PictureLoader* getPromoImage();
  // The promotion's click address; empty before any promotion.
  static std::string getPromoLink();
  static void reset();

  // The handler of the settings service's answer (any text, as it came) to a request of the
  // advert settings.
  static void onAdvertSettings(const std::string& answer);
  // The spacing of full-screen adverts in seconds, as the last handled answer gave it: 0 before
  // any, NaN when that answer gave no number.
  static double interstitialFrequency() { return _interstitialFrequency; }

  // The last banner operation was hideBanner (true) or showBanner (false).
  static bool bannerHidden;

 private:
  static void requestSettings(const std::string& freqURL);
  static void onFullScreenHidden();
  static void onDeactivate();
  static void onActivate();
  static double clock();  // milliseconds since launch

  static std::shared_ptr<platform::BannerView> _banner;
  static platform::Stage* _stage;
  static std::string _vAlign;
  static std::string _hAlign;
  // The last deactivation took a showing banner away.
  static bool bannerShowStatus;
  // Seconds between full-screen adverts; NaN (no advert ever) when the settings gave no number.
  static double _interstitialFrequency;
  // Clock milliseconds when a full-screen advert was last asked for or closed.
  static double lastInterstitialAt;
  static std::string ingame_promo_img;
  static std::string ingame_promo_link;
  static std::unique_ptr<platform::PictureLoader> ingame_promo_loader;
};

}  // namespace coravelle
