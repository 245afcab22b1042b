#pragma once

#include <memory>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

// The layers the service stand-ins draw on the stage's overlay, bottom first. Like the phone's
// own views they lie above everything of the game: banners, then the game service's
// achievements view, then a full-screen advert on top of all.
enum class ServiceLayer { Banners, Achievements, FullScreenAd };

// The instance name of a layer on the overlay ("houseBanners", "achievementsView",
// "houseFullScreenAd").
const char* serviceLayerName(ServiceLayer layer);

// Names the layer and puts it on the stage's overlay (or moves it there) above everything of
// the game and the lower service layers, and below the higher service layers that are up.
void raiseServiceLayer(Stage& stage, const std::shared_ptr<Container>& layer, ServiceLayer which);

// A named piece of a service view's art: the whole file, drawn in `rect`.
std::shared_ptr<ArtLayer> serviceArt(const char* name, const char* file, Rect rect);

}  // namespace platform
