/*
 * Simulates a banner that answers a load after a delay and is on screen only while it is both
 * wanted and loaded. show(), remove(), place() and a finished load change one part of the state
 * and leave it to update() to call the presenter when the result differs from up_.
 */
#include "platform/services/HouseBannerView.hpp"

#include <cmath>
#include <utility>

namespace platform {

HouseBannerView::HouseBannerView(Scheduler& scheduler, BannerPresenter& presenter, int id, std::string unitId,
                                 BannerSize size, double deviceScale,
                                 std::shared_ptr<const Steering> steering)
    : later_(scheduler),
      presenter_(presenter),
      id_(id),
      unitId_(std::move(unitId)),
      size_(size),
      deviceScale_(deviceScale),
      steering_(std::move(steering)),
      rect_{0, 0, std::round(size.widthDp * deviceScale), std::round(size.heightDp * deviceScale)} {}

HouseBannerView::~HouseBannerView() {
  if (up_) presenter_.hide(id_);
}

void HouseBannerView::load() {
  ++loadRequests_;
  later_.post(kLoadDelayMs, [this] { answerLoad(); });
}

void HouseBannerView::answerLoad() {
  // Steering is read when the answer is due, so a change made after load() still counts. A failed
  // load leaves an earlier creative as it was.
  if (steering_ && steering_->loadsFail) {
    callHandler(onLoadFailed_, std::string("no fill"));
    return;
  }
  creativeWidth_ = static_cast<int>(std::lround(size_.widthDp * deviceScale_));
  creativeHeight_ = static_cast<int>(std::lround(size_.heightDp * deviceScale_));
  update();
  callHandler(onLoaded_);
}

void HouseBannerView::show() {
  shown_ = true;
  update();
}

void HouseBannerView::remove() {
  shown_ = false;
  update();
}

void HouseBannerView::place(double DeviceRect::*field, double value) {
  if (rect_.*field == value) return;
  rect_.*field = value;
  // Clearing up_ makes update() call the presenter's show again under the same id, with no hide
  // between.
  if (up_) up_ = false;  // show again at the new place
  update();
}

void HouseBannerView::update() {
  const bool wanted = shown_ && loaded();
  if (wanted && !up_) {
    up_ = true;
    presenter_.show(id_, rect_, later_.guard(std::function<void()>([this] {
      // A click that arrives after the banner was taken down is ignored.
      if (!up_) return;
      later_.post(0, [this] { callHandler(onClicked_); });
    })));
  } else if (!wanted && up_) {
    up_ = false;
    presenter_.hide(id_);
  }
}

}  // namespace platform
