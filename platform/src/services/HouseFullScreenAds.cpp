/*
 * Simulates full-screen ads: a video must be fetched before it can be shown, an interstitial needs
 * only start(). open_ holds the kind on screen, so one ad shows at a time.
 */
#include "platform/services/HouseFullScreenAds.hpp"

#include <utility>

namespace platform {

HouseFullScreenAds::HouseFullScreenAds(Scheduler& scheduler, FullScreenAdPresenter& presenter)
    : later_(scheduler), presenter_(presenter) {}

void HouseFullScreenAds::start(const std::string& publisherId, std::uint32_t flags) {
  started_ = true;
  publisherId_ = publisherId;
  flags_ = flags;
}

void HouseFullScreenAds::fetchVideo() {
  ++fetchRequests_;
  // A request is counted even when it starts nothing: before start(), with a video ready or with a
  // fetch under way.
  if (!started_ || videoReady_ || fetching_) return;
  fetching_ = true;
  later_.post(kVideoFetchDelayMs, [this] {
    fetching_ = false;
    if (!noVideo_) videoReady_ = true;
  });
}

void HouseFullScreenAds::showVideo() {
  if (!started_ || open_ || !videoReady_) return;
  // Showing uses the video up, so the next one needs a new fetchVideo().
  videoReady_ = false;
  present(FullScreenAdKind::Video);
}

void HouseFullScreenAds::showInterstitial() {
  if (!started_ || open_) return;
  present(FullScreenAdKind::Interstitial);
}

void HouseFullScreenAds::present(FullScreenAdKind kind) {
  open_ = kind;
  presenter_.show(kind, later_.guard(std::function<void()>([this, kind] {
    // Only the first close of the open ad counts; a repeated one finds open_ empty.
    if (open_ != kind) return;
    open_.reset();
    later_.post(0, [this, kind] {
      callHandler(kind == FullScreenAdKind::Video ? onVideoHidden_ : onInterstitialHidden_);
    });
  })));
}

}  // namespace platform
