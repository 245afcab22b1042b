#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/services/AchievementsViewPresenter.hpp"

namespace platform {

// The achievements view for tests: records every list shown and closes the open view when told.
class RecordingAchievementsViewPresenter final : public AchievementsViewPresenter {
 public:
  void show(const std::vector<AchievementListEntry>& achievements, std::function<void()> onClosed) override {
    shown_.push_back(achievements);
    onClosed_ = std::move(onClosed);
  }

  const std::vector<std::vector<AchievementListEntry>>& shown() const { return shown_; }
  bool open() const { return static_cast<bool>(onClosed_); }
  // A tap on the view or the back key; false when no view is open.
  bool close() {
    if (!onClosed_) return false;
    auto onClosed = std::exchange(onClosed_, nullptr);
    onClosed();
    return true;
  }

 private:
  std::vector<std::vector<AchievementListEntry>> shown_;
  std::function<void()> onClosed_;
};

}  // namespace platform
