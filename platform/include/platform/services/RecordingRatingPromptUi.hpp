#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/RatingPromptUi.hpp"

namespace platform {

// A rating alert for tests: records every alert shown and answers the open one when told.
class RecordingRatingPromptUi final : public RatingPromptUi {
 public:
  struct Shown {
    std::string title;
    std::string message;
    std::array<std::string, 3> labels;
  };

  void show(const std::string& title, const std::string& message, const std::array<std::string, 3>& labels,
            std::function<void(int)> onAnswer) override {
    shown_.push_back({title, message, labels});
    onAnswer_ = std::move(onAnswer);
  }

  const std::vector<Shown>& shown() const { return shown_; }
  bool open() const { return static_cast<bool>(onAnswer_); }
  // Chooses a button of the open alert (-1: dismisses it); false when none is open.
  bool answer(int index) {
    if (!onAnswer_) return false;
    auto onAnswer = std::exchange(onAnswer_, nullptr);
    onAnswer(index);
    return true;
  }

 private:
  std::vector<Shown> shown_;
  std::function<void(int)> onAnswer_;
};

}  // namespace platform
