#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/BannerAdNetwork.hpp"
#include "platform/services/BannerPresenter.hpp"
#include "platform/services/HouseBannerView.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {

// Our own banner network: every banner is a house advert drawn by the presenter. The device
// scale turns dp into device pixels (the screen's DPI / 160). The scheduler and the presenter
// must outlive the network and its banners; a banner may outlive the network.
class HouseBannerNetwork final : public BannerAdNetwork {
 public:
  HouseBannerNetwork(Scheduler& scheduler, BannerPresenter& presenter, double deviceScale);

  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size) override;

  static double scaleForDpi(double dpi) { return dpi > 0 ? dpi / 160.0 : 1.0; }
  double deviceScale() const { return deviceScale_; }

  // For tests: make every load answer "load failed" (loads already asked for included).
  void steerLoadsFail(bool fail) { steering_->loadsFail = fail; }
  // The banners made and still alive, oldest first.
  std::vector<std::shared_ptr<HouseBannerView>> banners() const;

 private:
  Scheduler& scheduler_;
  BannerPresenter& presenter_;
  double deviceScale_;
  std::shared_ptr<HouseBannerView::Steering> steering_ = std::make_shared<HouseBannerView::Steering>();
  std::vector<std::weak_ptr<HouseBannerView>> made_;
  int nextId_ = 1;
};

}  // namespace platform
