#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/services/BannerPresenter.hpp"

namespace platform {

// Banners for tests: records every show and hide, knows which banners are up, and taps them.
class RecordingBannerPresenter final : public BannerPresenter {
 public:
  struct Call {
    bool show = false;  // false: a hide
    int bannerId = 0;
    DeviceRect rect;  // of a show
  };

  void show(int bannerId, const DeviceRect& rect, std::function<void()> onClicked) override {
    calls_.push_back({true, bannerId, rect});
    up_[bannerId] = {rect, std::move(onClicked)};
  }
  void hide(int bannerId) override {
    calls_.push_back({false, bannerId, {}});
    up_.erase(bannerId);
  }

  const std::vector<Call>& calls() const { return calls_; }
  // Where a banner is up, or nothing while it is not.
  std::optional<DeviceRect> shownAt(int bannerId) const {
    auto it = up_.find(bannerId);
    return it == up_.end() ? std::nullopt : std::optional<DeviceRect>(it->second.rect);
  }
  std::size_t upCount() const { return up_.size(); }
  // A tap on a banner that is up; false when it is not up.
  bool click(int bannerId) {
    auto it = up_.find(bannerId);
    if (it == up_.end()) return false;
    auto onClicked = it->second.onClicked;
    if (onClicked) onClicked();
    return true;
  }

 private:
  struct Up {
    DeviceRect rect;
    std::function<void()> onClicked;
  };
  std::vector<Call> calls_;
  std::map<int, Up> up_;
};

}  // namespace platform
