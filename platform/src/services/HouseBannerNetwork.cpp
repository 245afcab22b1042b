/*
 * Makes banner views with rising ids and remembers them only weakly, so a view lives as long as
 * its holder keeps it.
 */
#include "platform/services/HouseBannerNetwork.hpp"

namespace platform {

// A zero or negative scale becomes 1, since the views multiply their size by it.
HouseBannerNetwork::HouseBannerNetwork(Scheduler& scheduler, BannerPresenter& presenter, double deviceScale)
    : scheduler_(scheduler), presenter_(presenter), deviceScale_(deviceScale > 0 ? deviceScale : 1.0) {}

std::shared_ptr<BannerView> HouseBannerNetwork::createBanner(const std::string& unitId, BannerSize size) {
  auto banner = std::make_shared<HouseBannerView>(scheduler_, presenter_, nextId_++, unitId, size,
                                                  deviceScale_, steering_);
  // Expired entries are swept at each creation; banners() merely skips them.
  std::erase_if(made_, [](const auto& weak) { return weak.expired(); });
  made_.push_back(banner);
  return banner;
}

std::vector<std::shared_ptr<HouseBannerView>> HouseBannerNetwork::banners() const {
  std::vector<std::shared_ptr<HouseBannerView>> alive;
  for (const auto& weak : made_)
    if (auto banner = weak.lock()) alive.push_back(std::move(banner));
  return alive;
}

}  // namespace platform
