#pragma once

#include <string>
#include <string_view>

namespace platform {

// The family that fontconfig picks for a requested family name (it always picks something,
// falling back to a default font when the family is not installed).
std::string matchedFontFamily(std::string_view family);

// Whether the family is installed: fontconfig's best match for it carries that family name
// (ignoring case), rather than being a fallback. Checked at start-up so that a missing font
// gives a clear log line instead of quietly different text heights.
bool fontAvailable(std::string_view family);

}  // namespace platform
