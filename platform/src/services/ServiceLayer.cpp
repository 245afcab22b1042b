#include "platform/services/ServiceLayer.hpp"

#include <algorithm>

namespace platform {

const char* serviceLayerName(ServiceLayer layer) {
  switch (layer) {
    case ServiceLayer::Banners:
      return "houseBanners";
    case ServiceLayer::Achievements:
      return "achievementsView";
    case ServiceLayer::FullScreenAd:
      return "houseFullScreenAd";
  }
  return "";
}

void raiseServiceLayer(Stage& stage, const std::shared_ptr<Container>& layer, ServiceLayer which) {
  layer->setName(serviceLayerName(which));
  Container& overlay = stage.overlay();
  // The lowest index among the higher layers that are up; the top when none is.
  std::size_t below = overlay.numChildren();
  for (ServiceLayer higher : {ServiceLayer::Achievements, ServiceLayer::FullScreenAd}) {
    if (higher <= which) continue;
    const int at = overlay.childIndex(overlay.childByName(serviceLayerName(higher)).get());
    if (at >= 0) below = std::min(below, static_cast<std::size_t>(at));
  }
  const int current = overlay.childIndex(layer.get());
  if (current < 0) {
    overlay.addChildAt(layer, below);
  } else {
    // Moving within the overlay: the indexes above it shift down by one once it leaves.
    const std::size_t target = static_cast<std::size_t>(current) < below ? below - 1 : below;
    overlay.setChildIndex(layer.get(), target);
  }
}

std::shared_ptr<ArtLayer> serviceArt(const char* name, const char* file, Rect rect) {
  auto layer = std::make_shared<ArtLayer>(file, "", rect);
  layer->setName(name);
  return layer;
}

}  // namespace platform
