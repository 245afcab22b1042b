#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// One line of the achievements view.
struct AchievementListEntry {
  std::string id;
  std::string title;
  bool unlocked = false;
  friend bool operator==(const AchievementListEntry&, const AchievementListEntry&) = default;
};

// Draws the game service's achievements view as an overlay. A tap or the back key closes it and
// calls onClosed once, on the event thread, after show() returned.
class AchievementsViewPresenter {
 public:
  virtual ~AchievementsViewPresenter() = default;
  virtual void show(const std::vector<AchievementListEntry>& achievements,
                    std::function<void()> onClosed) = 0;
};

}  // namespace platform
