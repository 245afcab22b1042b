#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/BannerPresenter.hpp"

namespace platform {

// The house banners in the window, on the stage's overlay above everything of the game (the
// layer "houseBanners", below the other service layers; see ServiceLayer).
//
// - A banner is a button "banner<id>" at its device-pixel rectangle, turned into design units
//   through the stage (screenToDesign, screenScale). Its art ("art", 320x50 at 1x) keeps its
//   proportions, centred on a plum fill ("fill") that covers the whole rectangle.
// - A tap on it calls its onClicked; its pointer events go no further. Taps beside the banners
//   reach the game.
// - Showing or moving a banner raises the layer above whatever the game put on the overlay
//   since; the layer leaves the overlay when no banner is up.
// - The place follows the screen at show(); after the screen size changes, relayout().
class StageBannerPresenter final : public BannerPresenter {
 public:
  static constexpr const char* kArt = "art/services/house-banner.svg";
  static constexpr const char* kFillArt = "art/services/house-banner-fill.svg";
  static constexpr double kArtWidth = 320;
  static constexpr double kArtHeight = 50;

  // The stage must outlive this.
  explicit StageBannerPresenter(Stage& stage);
  ~StageBannerPresenter() override;

  void show(int bannerId, const DeviceRect& rect, std::function<void()> onClicked) override;
  void hide(int bannerId) override;
  void relayout();

  // For the window and tests.
  const std::shared_ptr<Container>& layer() const { return layer_; }
  // The banner's button while it is up, else nullptr.
  std::shared_ptr<Container> banner(int bannerId) const;
  static std::string bannerName(int bannerId) { return "banner" + std::to_string(bannerId); }

 private:
  struct Up {
    std::shared_ptr<Container> view;
    DeviceRect rect;
    std::function<void()> onClicked;
  };

  void place(Up& up) const;
  std::shared_ptr<Container> makeView(int bannerId);

  Stage& stage_;
  std::shared_ptr<Container> layer_;
  std::map<int, Up> banners_;
};

}  // namespace platform
