/*
 * Rests the badge view on its first frame until it is sent elsewhere, and prepares the count when
 * the second is reached.
 */
#include "pushNotificationView.hpp"

#include "platform/display/TextField.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace coravelle {

pushNotificationView::pushNotificationView(std::shared_ptr<const platform::Timeline> timeline)
    : Clip(std::move(timeline)) {
  stop();
  // The count is looked up on arrival at frame 2, and skipped if absent.
  addFrameScript(2, [this] {
    stop();
    if (auto count = findAs<platform::TextField>("badgeId"))
      count->setAutoSize(platform::TextAutoSize::Center);
  });
}

void pushNotificationView::registerIn(platform::SymbolLibrary& symbols) {
  symbols.registerClass<pushNotificationView>("pushNotificationView");
}

}  // namespace coravelle
