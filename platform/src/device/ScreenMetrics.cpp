/*
 * Settles the screen's size and density from three sources: overrides win, the display fills in
 * what they leave out, and a fixed design screen serves when the display cannot be read. Bad
 * overrides throw before the display is asked.
 */
#include "platform/device/ScreenMetrics.hpp"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/log/Log.hpp"

namespace platform {
namespace {

// The design basis, used when the display cannot be asked.
constexpr ScreenMetrics kDesignScreen{1280, 800, ScreenMetrics::kFallbackDpi};

void checkOverrides(const ScreenMetricsOverride& overrides) {
  // Width and height come as a pair, so later code need only test widthPx.
  if (overrides.widthPx.has_value() != overrides.heightPx.has_value()) {
    throw std::invalid_argument("--screen needs both a width and a height");
  }
  if (overrides.widthPx && (*overrides.widthPx <= 0 || *overrides.heightPx <= 0)) {
    throw std::invalid_argument("--screen must be positive, not " + std::to_string(*overrides.widthPx) + "x" +
                                std::to_string(*overrides.heightPx));
  }
  // Also refuses a NaN: no comparison with it holds.
  if (overrides.dpi && !(*overrides.dpi > 0)) throw std::invalid_argument("--dpi must be positive");
}

}  // namespace

std::optional<ScreenMetrics> queryDisplayMetrics() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return std::nullopt;
  ScreenMetrics metrics{mode.w, mode.h, ScreenMetrics::kFallbackDpi};
  float diagonal = 0;
  // The fallback density stays in place when SDL cannot tell one, so a known size is still used.
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) metrics.dpi = diagonal;
  return metrics;
}

ScreenMetrics resolveScreenMetrics(const ScreenMetricsOverride& overrides, const DisplayQuery& query) {
  checkOverrides(overrides);
  ScreenMetrics metrics = kDesignScreen;
  // With both size and density overridden, the display is not queried and no warning is logged.
  if (!overrides.widthPx || !overrides.dpi) {
    if (const std::optional<ScreenMetrics> real = query ? query() : std::nullopt) {
      metrics = *real;
    } else {
      log::warn("cannot read the display's size and density; using 1280x800 at 160 dpi");
    }
  }
  // A 1920x1080 override on a 96 dpi display gives 1920x1080 at 96 dpi.
  if (overrides.widthPx) {
    metrics.widthPx = *overrides.widthPx;
    metrics.heightPx = *overrides.heightPx;
  }
  if (overrides.dpi) metrics.dpi = *overrides.dpi;
  return metrics;
}

}  // namespace platform
