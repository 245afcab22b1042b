#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/AchievementsViewPresenter.hpp"
#include "platform/services/DeferredCalls.hpp"
#include "platform/services/ServiceModal.hpp"

namespace platform {

// The game service's achievements view in the window: an overlay panel (the layer
// "achievementsView", above the banners and below a full-screen advert; see ServiceLayer and
// ServiceModal).
//
// - A dim backdrop ("dim") over the visible design rect, a cream panel ("panel") in the middle
//   of the design rect, a count line ("count": "3 of 10 unlocked") and the rows ("rows/row0",
//   ...), in one column up to five, else in two, shrunk to fit when there are more than ten.
//   A row shows a spark star ("icon", unlocked) or a padlock (locked), and the title (the text
//   field "title"; a locked one at 60 % opacity).
// - A tap anywhere, or the back key, takes it down and then calls onClosed, once; nothing
//   beneath takes the tap or the key. A show while it is up replaces it, and the replaced one's
//   onClosed runs at the next tick. If the game takes the layer off the stage, that closes it.
// - The text fields have fixed boxes: nothing is measured until they are drawn.
class StageAchievementsView final : public AchievementsViewPresenter {
 public:
  static constexpr const char* kUnlockedIcon = "art/services/achievement-star.svg";
  static constexpr const char* kLockedIcon = "art/services/achievement-lock.svg";
  static constexpr Rect kPanel{140, 70, 1000, 660};

  // The stage must outlive this.
  explicit StageAchievementsView(Stage& stage);
  ~StageAchievementsView() override;

  void show(const std::vector<AchievementListEntry>& achievements, std::function<void()> onClosed) override;
  void relayout();

  // For the window and tests.
  bool showing() const { return up_; }
  // The rows the view shows now (or showed last), in order.
  const std::vector<AchievementListEntry>& entries() const { return entries_; }
  const std::shared_ptr<Container>& layer() const { return modal_.layerPtr(); }
  // What a tap does; false when the view is not up.
  bool close();

 private:
  void build();
  std::shared_ptr<Container> makeRow(const AchievementListEntry& entry, std::size_t index);
  static std::shared_ptr<TextField> label(const std::string& text, Rect box, double size,
                                          std::uint32_t colour, TextAlign align);
  void finish();

  Stage& stage_;
  ServiceModal modal_;
  DeferredCalls later_;
  std::vector<AchievementListEntry> entries_;
  std::function<void()> onClosed_;
  bool up_ = false;
  std::shared_ptr<ArtLayer> dim_;
};

}  // namespace platform
