#pragma once

#include <functional>
#include <optional>

namespace platform {

// The screen the game runs on: its size in pixels and its density. The game decides the device
// class (phone or tablet) from these; this module does not.
struct ScreenMetrics {
  static constexpr double kFallbackDpi = 160;  // when the display reports no density

  int widthPx = 0;
  int heightPx = 0;
  double dpi = kFallbackDpi;

  friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

// What the command line asks for: --screen WxH (both or neither) and --dpi N. Unset parts come
// from the real display.
struct ScreenMetricsOverride {
  std::optional<int> widthPx;
  std::optional<int> heightPx;
  std::optional<double> dpi;
};

// The desktop display's size and density as SDL reports them (the first display), or nothing
// when SDL cannot tell (video not initialised, no display). A missing or non-positive density
// becomes kFallbackDpi. Needs SDL's video subsystem initialised by the caller.
std::optional<ScreenMetrics> queryDisplayMetrics();

using DisplayQuery = std::function<std::optional<ScreenMetrics>()>;

// The metrics to run with: the overrides over the real display. The display is not asked when
// size and density are both overridden. When it cannot tell, the design size 1280x800 at the
// fallback density stands in (with a log line). Throws std::invalid_argument for an override
// that is not positive, or a width without a height or the reverse.
ScreenMetrics resolveScreenMetrics(const ScreenMetricsOverride& overrides,
                                   const DisplayQuery& query = queryDisplayMetrics);

}  // namespace platform
