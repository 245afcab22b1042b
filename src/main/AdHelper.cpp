#include "main/AdHelper.hpp"

#include "platform/services/BannerView.hpp"

namespace coravelle {

bool AdHelper::bannerHidden = false;
platform::BannerView* AdHelper::_banner = nullptr;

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

void AdHelper::getInterstitialCount(const std::string&) {}
void AdHelper::checkInterstitial() {}
platform::PictureLoader* AdHelper::getPromoImage() {
  return nullptr;
}
std::string AdHelper::getPromoLink() {
  return {};
}

void AdHelper::reset() {
  bannerHidden = false;
  _banner = nullptr;
}

}  // namespace coravelle
