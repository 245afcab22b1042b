/*
 * Builds a list of achievements on a modal layer and tells the caller when it goes. show() copies
 * the entries, rebuilds the layer's children through build() and makeRow(), then opens the modal.
 * A tap or the back key leads to close(), while a layer taken off the stage by other code leads
 * straight to finish(). Both ways end in finish(), where up_ lets the callback run once per show.
 */
#include "platform/services/StageAchievementsView.hpp"

#include <algorithm>
#include <utility>

#include "platform/services/ServiceLayer.hpp"

namespace platform {

namespace {

constexpr const char* kDimArt = "art/services/achievements-dim.svg";
constexpr const char* kPanelArt = "art/services/achievements-panel.svg";
constexpr const char* kUnlockedRowArt = "art/services/achievement-row-unlocked.svg";
constexpr const char* kLockedRowArt = "art/services/achievement-row-locked.svg";

// The rows' place inside the design rect, and a row's own layout.
constexpr double kRowsTop = 244;
constexpr double kRowsHeight = 384;  // five rows and their gaps
constexpr double kRowWidth = 440, kRowHeight = 64, kRowGap = 16, kColumnGap = 40;
constexpr double kIconSize = 48, kTitleX = 72, kTitleRight = 24, kTitleHeight = 34;
constexpr std::size_t kRowsPerColumn = 5;
constexpr std::uint32_t kTextColour = 0x3a1838, kCountColour = 0x5b2a5e;

}  // namespace

StageAchievementsView::StageAchievementsView(Stage& stage)
    : stage_(stage), modal_(stage, ServiceLayer::Achievements), later_(stage.scheduler()) {
  Container& layer = modal_.layer();
  layer.setTapChildren(false);  // a tap anywhere on it is a tap on the view
  // The layer is this view's own; the destructor takes the listener off.
  layer.addListener(Event::TAP, [this](Event&) { close(); });
}

// Destroying a view that is still up drops onClosed_ without calling it: the modal's own
// destructor marks itself closed before its layer leaves the stage, so finish() is not reached.
StageAchievementsView::~StageAchievementsView() {
  modal_.layer().removeListeners(Event::TAP);
}

void StageAchievementsView::show(const std::vector<AchievementListEntry>& achievements,
                                 std::function<void()> onClosed) {
  // A list shown over another one ends the first. Its callback goes through the scheduler, so the
  // caller's code is not entered while show() is halfway through its changes.
  if (up_) {
    if (auto replaced = std::exchange(onClosed_, nullptr)) later_.post(0, std::move(replaced));
  }
  up_ = true;
  entries_ = achievements;
  onClosed_ = std::move(onClosed);
  build();
  // The layer is filled before it goes up. When the modal is already open, this call just swaps
  // the two callbacks.
  modal_.open([this] { close(); }, [this] { finish(); });
}

void StageAchievementsView::build() {
  Container& layer = modal_.layer();
  layer.removeChildren();
  dim_ = layer.addChild(serviceArt("dim", kDimArt, {}));
  layer.addChild(serviceArt("panel", kPanelArt, kPanel));

  const auto unlocked =
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e.unlocked; });
  auto count = layer.addChild(
      label(std::to_string(unlocked) + " of " + std::to_string(entries_.size()) + " unlocked",
            {kPanel.x, kPanel.y + 126, kPanel.width, 32}, 22, kCountColour, TextAlign::Center));
  count->setName("count");

  auto rows = layer.addChild(std::make_shared<Container>());
  rows->setName("rows");
  for (std::size_t i = 0; i < entries_.size(); ++i) rows->addChild(makeRow(entries_[i], i));
  // Up to five entries stay in one column; more are split over two, rounded up, so 7 entries give
  // 4 and 3. The lower bound of 1 matters for an empty list: with 0 rows the height would be -16
  // and the scale negative, and the divisions by perColumn below would be by zero.
  const std::size_t columns = entries_.size() > kRowsPerColumn ? 2 : 1;
  const std::size_t perColumn = std::max<std::size_t>(1, (entries_.size() + columns - 1) / columns);
  const double height = static_cast<double>(perColumn) * (kRowHeight + kRowGap) - kRowGap;
  // Rows shrink only when a column is taller than the space. Ten entries make 5 rows, 5 * 80 - 16
  // = 384, and keep scale 1; twelve make 6 rows, 464 high, and are scaled by about 0.83.
  const double scale = std::min(1.0, kRowsHeight / height);
  const double width = static_cast<double>(columns) * (kRowWidth + kColumnGap) - kColumnGap;
  rows->setScale(scale);
  // The width is scaled too before halving, because the position is in the parent's units and not
  // in those of the scaled container.
  rows->setPosition(Stage::DESIGN_WIDTH / 2 - width * scale / 2, kRowsTop);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& row = rows->childAt(i);
    // Columns fill from top to bottom. With 4 per column, entry 5 lands in column 1, row 1, at
    // (480, 80).
    row->setPosition(static_cast<double>(i / perColumn) * (kRowWidth + kColumnGap),
                     static_cast<double>(i % perColumn) * (kRowHeight + kRowGap));
  }
  relayout();
}

std::shared_ptr<Container> StageAchievementsView::makeRow(const AchievementListEntry& entry,
                                                          std::size_t index) {
  auto row = std::make_shared<Container>();
  row->setName("row" + std::to_string(index));
  row->addChild(
      serviceArt("face", entry.unlocked ? kUnlockedRowArt : kLockedRowArt, {0, 0, kRowWidth, kRowHeight}));
  const double inset = (kRowHeight - kIconSize) / 2;
  row->addChild(
      serviceArt("icon", entry.unlocked ? kUnlockedIcon : kLockedIcon, {inset, inset, kIconSize, kIconSize}));
  // An entry without a title shows its id, so no row is left blank.
  auto title = row->addChild(
      label(entry.title.empty() ? entry.id : entry.title,
            {kTitleX, (kRowHeight - kTitleHeight) / 2, kRowWidth - kTitleX - kTitleRight, kTitleHeight}, 24,
            kTextColour, TextAlign::Left));
  title->setName("title");
  if (!entry.unlocked) title->setAlpha(0.6);
  return row;
}

std::shared_ptr<TextField> StageAchievementsView::label(const std::string& text, Rect box, double size,
                                                        std::uint32_t colour, TextAlign align) {
  auto field = std::make_shared<TextField>(box.width, box.height);
  field->setPosition(box.x, box.y);
  TextFormat format;
  format.font = "Quicksand";
  format.size = size;
  format.color = colour;
  format.bold = true;
  format.align = align;
  field->setDefaultFormat(format);
  field->setText(text);
  return field;
}

void StageAchievementsView::relayout() {
  // dim_ is null until the first build(), so a relayout before any show() does nothing.
  if (dim_) dim_->setRect(stage_.visibleDesignRect());
}

bool StageAchievementsView::close() {
  if (!up_) return false;
  // The modal marks itself closed before it removes the layer, so its taken-away callback stays
  // silent here and finish() has to be called directly.
  modal_.close();
  finish();
  return true;
}

void StageAchievementsView::finish() {
  if (!up_) return;
  up_ = false;
  // up_ and onClosed_ are cleared before the call, so the callback may show the next list at once
  // without it being taken for a replacement.
  if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
}

}  // namespace platform
