/*
 * Works out at which scale a layer's art is rasterised, whether the whole picture or a cut-out is
 * made, and the key that names the result. Each early return hands back a plan that is valid so
 * far: scale 0 when there is nothing to draw, otherwise the whole picture.
 */
#include "ArtPlan.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gfx/SvgRasterizer.hpp"

namespace platform {

namespace {

constexpr int kGrid = 64;
// Only a part this much smaller than the whole picture is worth a raster of its own.
constexpr double kPartShare = 0.8;

}  // namespace

ArtPlan ArtPlan::make(const std::string& artKey, const Matrix& m, const Rect& rect, double fileWidth,
                      double fileHeight, int targetWidth, int targetHeight) {
  ArtPlan plan;
  // Lengths of the transformed unit axes. The larger one sets the scale, so art stretched unevenly
  // is never rasterised too coarsely along either axis before rounding.
  const double sx = std::hypot(m.a, m.b);
  const double sy = sx == 0 ? 0 : std::abs(m.a * m.d - m.b * m.c) / sx;
  const double px = sx * rect.width / fileWidth;
  const double py = sy * rect.height / fileHeight;
  // Written as negations so NaN is caught as well. Past this point the determinant and the
  // rectangle's sides are nonzero, which the inverse and the divisions below rely on.
  if (!(px > 0) || !(py > 0)) return plan;
  plan.scale = SvgRasterizer::roundScale(std::max(px, py));
  plan.key = artKey + "@" + std::to_string(std::llround(plan.scale * 64));

  const bool turned = std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9;
  // The small subtraction keeps floating-point noise from adding a pixel: 100.0000001 still gives
  // 100.
  const int fullWide = std::max(1, static_cast<int>(std::ceil(fileWidth * plan.scale - 1e-6)));
  const int fullHigh = std::max(1, static_cast<int>(std::ceil(fileHeight * plan.scale - 1e-6)));
  if (turned || targetWidth <= 0 || targetHeight <= 0) return plan;
  // The target's corners in the full picture's pixels.
  const Matrix toLocal = m.inverted();
  const double perUnitX = plan.scale * fileWidth / rect.width,
               perUnitY = plan.scale * fileHeight / rect.height;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const Point corner :
       {Point{0, 0}, Point{static_cast<double>(targetWidth), 0}, Point{0, static_cast<double>(targetHeight)},
        Point{static_cast<double>(targetWidth), static_cast<double>(targetHeight)}}) {
    const Point local = toLocal.apply(corner);
    const double u = (local.x - rect.x) * perUnitX, v = (local.y - rect.y) * perUnitY;
    x0 = std::min(x0, u), x1 = std::max(x1, u), y0 = std::min(y0, v), y1 = std::max(y1, v);
  }
  const auto snapDown = [](double v, int limit) {
    return std::clamp(static_cast<int>(std::floor(v / kGrid)) * kGrid, 0, limit);
  };
  const auto snapUp = [](double v, int limit) {
    return std::clamp(static_cast<int>(std::ceil(v / kGrid)) * kGrid, 0, limit);
  };
  // With a full width of 3000 and the target covering 950 to 1950, the part runs from 896 to 1984.
  // At the picture's far edge the clamp wins over the grid.
  const int left = snapDown(x0, fullWide), top = snapDown(y0, fullHigh);
  const int right = snapUp(x1, fullWide), bottom = snapUp(y1, fullHigh);
  if (right <= left || bottom <= top) return plan;
  if (static_cast<double>(right - left) * (bottom - top) >= kPartShare * fullWide * fullHigh) return plan;
  plan.whole = false;
  plan.part = {left, top, right - left, bottom - top};
  plan.key += "~" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right - left) +
              "," + std::to_string(bottom - top);
  return plan;
}

}  // namespace platform
