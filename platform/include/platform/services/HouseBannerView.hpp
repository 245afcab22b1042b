#pragma once

#include <memory>
#include <string>

#include "platform/services/BannerPresenter.hpp"
#include "platform/services/BannerView.hpp"
#include "platform/services/DeferredCalls.hpp"

namespace platform {

// A banner of our own house network, made by HouseBannerNetwork.
//
// - The view starts at (0, 0) with the requested size in device pixels (dp x device scale).
// - load() answers after kLoadDelayMs: loaded (the creative is the requested size in device
//   pixels) or, when the network is steered to fail, load failed ("no fill"). A failed load
//   keeps a creative loaded before.
// - The banner is up (drawn by the presenter at x, y, width, height) while it is shown and a
//   creative has loaded; moving or resizing it while up moves it on the screen. A tap on it
//   gives the clicked notice at the next tick.
class HouseBannerView final : public BannerView {
 public:
  static constexpr double kLoadDelayMs = 300;

  // What the network's steering decides for its banners.
  struct Steering {
    bool loadsFail = false;
  };

  HouseBannerView(Scheduler& scheduler, BannerPresenter& presenter, int id, std::string unitId,
                  BannerSize size, double deviceScale, std::shared_ptr<const Steering> steering);
  ~HouseBannerView() override;

  void load() override;
  void show() override;
  void remove() override;

  double x() const override { return rect_.x; }
  double y() const override { return rect_.y; }
  double width() const override { return rect_.width; }
  double height() const override { return rect_.height; }
  void setX(double x) override { place(&DeviceRect::x, x); }
  void setY(double y) override { place(&DeviceRect::y, y); }
  void setWidth(double width) override { place(&DeviceRect::width, width); }
  void setHeight(double height) override { place(&DeviceRect::height, height); }
  int creativeWidth() const override { return creativeWidth_; }
  int creativeHeight() const override { return creativeHeight_; }

  void onLoaded(Notice handler) override { onLoaded_ = std::move(handler); }
  void onLoadFailed(FailNotice handler) override { onLoadFailed_ = std::move(handler); }
  void onClicked(Notice handler) override { onClicked_ = std::move(handler); }

  // For tests.
  int id() const { return id_; }
  const std::string& unitId() const { return unitId_; }
  BannerSize size() const { return size_; }
  bool loaded() const { return creativeWidth_ > 0; }
  bool shown() const { return shown_; }  // show() was the last of show() and remove()
  bool up() const { return up_; }        // on the screen now
  int loadRequests() const { return loadRequests_; }

 private:
  void place(double DeviceRect::*field, double value);
  void update();
  void answerLoad();

  DeferredCalls later_;
  BannerPresenter& presenter_;
  int id_;
  std::string unitId_;
  BannerSize size_;
  double deviceScale_;
  std::shared_ptr<const Steering> steering_;
  DeviceRect rect_;
  int creativeWidth_ = 0;
  int creativeHeight_ = 0;
  bool shown_ = false;
  bool up_ = false;
  int loadRequests_ = 0;
  Notice onLoaded_, onClicked_;
  FailNotice onLoadFailed_;
};

}  // namespace platform
