#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/DeferredCalls.hpp"
#include "platform/services/FullScreenAdPresenter.hpp"
#include "platform/services/ServiceModal.hpp"
#include "platform/time/Tween.hpp"

namespace platform {

// The full-screen house advert in the window, on the stage's overlay above everything of the
// game (the layer "houseFullScreenAd", see ServiceLayer and ServiceModal).
//
// - It covers the whole visible design rect: a plum backdrop ("backdrop"), the advert art at the
//   design rect ("advert": the interstitial's, or the video's with a play badge "playBadge" and
//   a progress bar "progress" whose fill "progressFill" runs over kVideoLengthMs).
// - A round close button ("closeBtn") at the top right of the visible rect; a tap on it, or the
//   back key, takes the advert down and then calls onClosed, once. Taps anywhere else do nothing
//   and reach nothing beneath.
// - A show while one is up replaces it; the replaced advert's onClosed runs at the next tick.
//   If the game takes the layer off the stage, that counts as closing it.
// - The layout follows the screen at show(); after the screen size changes, relayout().
class StageFullScreenAdPresenter final : public FullScreenAdPresenter {
 public:
  static constexpr double kVideoLengthMs = 15000;
  static constexpr double kMargin = 40;     // design units from the visible rect's edges
  static constexpr double kCloseSize = 96;  // the close button's diameter
  static constexpr const char* kInterstitialArt = "art/services/house-ad-interstitial.svg";
  static constexpr const char* kVideoArt = "art/services/house-ad-video.svg";

  // The stage must outlive this.
  explicit StageFullScreenAdPresenter(Stage& stage);
  ~StageFullScreenAdPresenter() override;

  void show(FullScreenAdKind kind, std::function<void()> onClosed) override;
  void relayout();

  // For the window and tests.
  std::optional<FullScreenAdKind> showing() const { return showing_; }
  const std::shared_ptr<Container>& layer() const { return modal_.layerPtr(); }
  // What a tap on the close button does; false when nothing shows.
  bool close();

 private:
  void build(FullScreenAdKind kind);
  void finish();

  Stage& stage_;
  ServiceModal modal_;
  DeferredCalls later_;
  std::optional<FullScreenAdKind> showing_;
  std::function<void()> onClosed_;
  std::shared_ptr<ArtLayer> backdrop_;
  std::shared_ptr<Container> closeButton_;
  std::shared_ptr<ArtLayer> progressFill_;
  std::shared_ptr<Tween> progress_;
};

}  // namespace platform
