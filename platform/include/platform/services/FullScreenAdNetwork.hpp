#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The interstitial and video advert network. Notices arrive later on the event thread; setting
// a handler replaces the one before.
class FullScreenAdNetwork {
 public:
  using Notice = std::function<void()>;
  virtual ~FullScreenAdNetwork() = default;

  virtual void start(const std::string& publisherId, std::uint32_t flags) = 0;

  virtual bool isVideoReady() const = 0;
  // Pre-loads a video advert; it becomes ready some time later, or never.
  virtual void fetchVideo() = 0;
  virtual void showVideo() = 0;
  virtual void showInterstitial() = 0;

  // When a shown advert of that kind has closed.
  virtual void onVideoHidden(Notice handler) = 0;
  virtual void onInterstitialHidden(Notice handler) = 0;
};

}  // namespace platform
