#pragma once

#include <memory>

#include "platform/display/Clip.hpp"

namespace platform {
class SymbolLibrary;
}

namespace coravelle {

// The push-badge view: a badge background `bg` and the count `badgeId`. Frame 1 ("hide") shows
// nothing; frame 2 ("show") shows the badge with its count sized around its centre.
class pushNotificationView : public platform::Clip {
 public:
  explicit pushNotificationView(std::shared_ptr<const platform::Timeline> timeline);

  // Makes this the class of the symbol of the same name.
  static void registerIn(platform::SymbolLibrary& symbols);
};

}  // namespace coravelle
