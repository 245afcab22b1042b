#pragma once

namespace platform {
class BannerView;
}

namespace coravelle {

// The adverts around the game. All static. The banner is made by the adverts' start-up; until
// then (and on a device without a banner) every banner operation does nothing.
class AdHelper {
 public:
  AdHelper() = delete;

  static void showBanner();
  static void hideBanner();
  static void reset();

  // The last banner operation was hideBanner (true) or showBanner (false).
  static bool bannerHidden;

 private:
  static platform::BannerView* _banner;
};

}  // namespace coravelle
