#pragma once

#include <array>
#include <functional>
#include <string>

namespace platform {

// The alert the rating prompt shows: a title, a message and three buttons. The answer is the
// index of the chosen label (0, 1, 2), or -1 when the alert was dismissed without a choice. An
// implementation calls onAnswer at most once, on the event thread, after show() has returned.
class RatingPromptUi {
 public:
  virtual ~RatingPromptUi() = default;
  virtual void show(const std::string& title, const std::string& message,
                    const std::array<std::string, 3>& labels, std::function<void(int)> onAnswer) = 0;
};

}  // namespace platform
