/*
 * Shows a full-screen advert, a still or a video picture with a moving progress bar, on a modal
 * layer. show() records the kind and callback, build() remakes the layer's children, and the modal
 * takes the keys. The close button and the back key go through close(); a layer removed by other
 * code goes directly to finish(). showing_ is set while an advert is up and keeps finish() from
 * reporting it twice.
 */
#include "platform/services/StageFullScreenAdPresenter.hpp"

#include <utility>

#include "platform/services/ServiceLayer.hpp"

namespace platform {

namespace {

constexpr const char* kBackdropArt = "art/services/house-ad-backdrop.svg";
constexpr const char* kCloseArt = "art/services/close-button.svg";
constexpr const char* kPlayArt = "art/services/house-ad-play.svg";
constexpr const char* kTrackArt = "art/services/house-ad-progress-track.svg";
constexpr const char* kFillArt = "art/services/house-ad-progress-fill.svg";

// Where the video art leaves room for its player controls, in design units.
constexpr Rect kPlayBadge{164, 616, 44, 44};
constexpr Rect kProgressTrack{224, 632, 896, 12};

}  // namespace

StageFullScreenAdPresenter::StageFullScreenAdPresenter(Stage& stage)
    : stage_(stage), modal_(stage, ServiceLayer::FullScreenAd), later_(stage.scheduler()) {}

StageFullScreenAdPresenter::~StageFullScreenAdPresenter() {
  // Stops the tween so that it does not go on running in the stage's scheduler after its bar is
  // gone.
  if (progress_) progress_->stop();
  if (closeButton_) closeButton_->removeListeners(Event::TAP);
}

void StageFullScreenAdPresenter::show(FullScreenAdKind kind, std::function<void()> onClosed) {
  if (showing_) {
    // The advert up now counts as closed; its notice must not come inside this call.
    if (auto replaced = std::exchange(onClosed_, nullptr)) later_.post(0, std::move(replaced));
  }
  showing_ = kind;
  onClosed_ = std::move(onClosed);
  build(kind);
  modal_.open([this] { close(); }, [this] { finish(); });
}

void StageFullScreenAdPresenter::build(FullScreenAdKind kind) {
  // An advert being replaced may have a running bar. The old tween is stopped and both pointers
  // are cleared, since a still advert makes no new ones.
  if (progress_) progress_->stop();
  progress_.reset();
  progressFill_.reset();
  Container& layer = modal_.layer();
  layer.removeChildren();
  backdrop_ = layer.addChild(serviceArt("backdrop", kBackdropArt, {}));
  const bool video = kind == FullScreenAdKind::Video;
  layer.addChild(serviceArt("advert", video ? kVideoArt : kInterstitialArt,
                            {0, 0, Stage::DESIGN_WIDTH, Stage::DESIGN_HEIGHT}));
  if (video) {
    layer.addChild(serviceArt("playBadge", kPlayArt, kPlayBadge));
    auto bar = layer.addChild(std::make_shared<Container>());
    bar->setName("progress");
    bar->setPosition(kProgressTrack.x, kProgressTrack.y);
    bar->addChild(serviceArt("track", kTrackArt, {0, 0, kProgressTrack.width, kProgressTrack.height}));
    progressFill_ = bar->addChild(serviceArt("progressFill", kFillArt, {0, 0, 0, kProgressTrack.height}));
    // The tween holds the bar weakly, so it neither keeps replaced art alive nor fails when the
    // art is gone. Halfway, at part 0.5, the fill is 448 of 896 units wide. The tween only draws:
    // reaching the end does not close the advert.
    std::weak_ptr<ArtLayer> fill = progressFill_;
    progress_ = Tween::start(stage_.scheduler(), 0, 1, kVideoLengthMs, [fill](double part) {
      if (auto f = fill.lock()) f->setRect({0, 0, kProgressTrack.width * part, kProgressTrack.height});
    });
  }
  // Added last, so it lies above the advert art.
  closeButton_ = layer.addChild(std::make_shared<Container>());
  closeButton_->setName("closeBtn");
  closeButton_->setButtonMode(true);
  closeButton_->setTapChildren(false);
  closeButton_->addChild(serviceArt("face", kCloseArt, {0, 0, kCloseSize, kCloseSize}));
  // The button and its listener belong to this presenter's layer, which it owns.
  closeButton_->addListener(Event::TAP, [this](Event&) { close(); });
  relayout();
}

void StageFullScreenAdPresenter::relayout() {
  // Both are null until the first build(), so an early relayout has nothing to place.
  if (!backdrop_ || !closeButton_) return;
  const Rect visible = stage_.visibleDesignRect();
  backdrop_->setRect(visible);
  // Anchored to the visible area, not the design rect, so the button keeps its margin from the
  // visible top right corner at any screen shape.
  closeButton_->setPosition(visible.right() - kMargin - kCloseSize, visible.y + kMargin);
}

bool StageFullScreenAdPresenter::close() {
  if (!showing_) return false;
  modal_.close();  // gives the keys back; the layer leaves the stage
  // The modal does not report a layer it removes itself, so the end is reported here.
  finish();
  return true;
}

void StageFullScreenAdPresenter::finish() {
  if (!showing_) return;
  showing_.reset();
  // The tween is stopped before the callback runs: the callback may call show(), and a later stop
  // would hit the new advert's bar.
  if (progress_) progress_->stop();
  if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
}

}  // namespace platform
