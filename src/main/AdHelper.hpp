#pragma once

#include <string>

namespace platform {
class BannerView;
class PictureLoader;
}  // namespace platform

namespace coravelle {

// The adverts around the game. All static. The banner is made by the adverts' start-up; until
// then (and on a device without a banner) every banner operation does nothing.
class AdHelper {
 public:
  AdHelper() = delete;

  static void showBanner();
  static void hideBanner();
  // Asks the maker's settings service for the advert settings again.
  static void getInterstitialCount(const std::string& freqURL);
  // A full-screen advert, when the advert settings' spacing has passed since the last one.
  static void checkInterstitial();
  // The promotion picture's loader, or null.
  static platform::PictureLoader* getPromoImage();
  // The promotion's click address; empty before any promotion.
  static std::string getPromoLink();
  static void reset();

  // The last banner operation was hideBanner (true) or showBanner (false).
  static bool bannerHidden;

 private:
  static platform::BannerView* _banner;
};

}  // namespace coravelle
