#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/DeferredCalls.hpp"
#include "platform/services/FullScreenAdNetwork.hpp"
#include "platform/services/FullScreenAdPresenter.hpp"

namespace platform {

// Our own interstitial and video network: full-screen house adverts drawn by the presenter.
//
// - Nothing works before start(): fetches and shows are ignored.
// - fetchVideo() makes one video ready kVideoFetchDelayMs later (steered: never); a fetch
//   while one is ready or on the way changes nothing. Nothing is fetched on its own.
// - showVideo() shows the ready video and uses it up; with none ready it shows nothing and
//   sends no notice. showInterstitial() always has a house advert to show.
// - One advert at a time: a show while one is open is ignored.
// - When the presenter reports the advert closed, the hidden notice of its kind follows at
//   the next tick (0 ms).
class HouseFullScreenAds final : public FullScreenAdNetwork {
 public:
  static constexpr double kVideoFetchDelayMs = 1000;

  // The scheduler and the presenter must outlive the network.
  HouseFullScreenAds(Scheduler& scheduler, FullScreenAdPresenter& presenter);

  void start(const std::string& publisherId, std::uint32_t flags) override;
  bool isVideoReady() const override { return videoReady_; }
  void fetchVideo() override;
  void showVideo() override;
  void showInterstitial() override;
  void onVideoHidden(Notice handler) override { onVideoHidden_ = std::move(handler); }
  void onInterstitialHidden(Notice handler) override { onInterstitialHidden_ = std::move(handler); }

  // For tests: fetches never make a video ready (also a fetch on the way); or a video ready now.
  void steerNoVideo(bool never) { noVideo_ = never; }
  void steerVideoReady() { videoReady_ = true; }
  bool started() const { return started_; }
  const std::string& publisherId() const { return publisherId_; }
  std::uint32_t flags() const { return flags_; }
  int fetchRequests() const { return fetchRequests_; }
  std::optional<FullScreenAdKind> open() const { return open_; }

 private:
  void present(FullScreenAdKind kind);

  DeferredCalls later_;
  FullScreenAdPresenter& presenter_;
  bool started_ = false;
  std::string publisherId_;
  std::uint32_t flags_ = 0;
  bool videoReady_ = false;
  bool fetching_ = false;
  bool noVideo_ = false;
  int fetchRequests_ = 0;
  std::optional<FullScreenAdKind> open_;
  Notice onVideoHidden_, onInterstitialHidden_;
};

}  // namespace platform
