#pragma once

#include <string_view>

namespace platform::device_log {

// One warning line on the game's log. Addresses are never written whole: they may carry
// identifiers from the settings.
void warn(std::string_view message);

}  // namespace platform::device_log
