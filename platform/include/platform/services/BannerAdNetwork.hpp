#pragma once

#include <memory>
#include <string>

#include "platform/services/BannerView.hpp"

namespace platform {

// The banner advert network: makes banner views for an advert unit.
class BannerAdNetwork {
 public:
  virtual ~BannerAdNetwork() = default;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size) = 0;
};

}  // namespace platform
