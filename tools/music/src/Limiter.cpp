#include "music/Limiter.hpp"

#include <algorithm>
#include <cmath>

namespace music {

double Limiter::apply(StereoBuffer& loop) const {
  const std::size_t n = loop.frames();
  if (n == 0) return 0;
  const std::size_t half =
      std::max<std::size_t>(1, static_cast<std::size_t>(lookaheadMs_ * 1e-3 * loop.rate));
  const std::size_t span = std::min(n, 2 * half + 1);

  // The gain each sample needs on its own.
  std::vector<float> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float peak = std::max(std::abs(loop.left[i]), std::abs(loop.right[i]));
    need[i] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
  }
  // The smallest need within the look-ahead on either side, then a moving average over half of
  // that window: the averaged gain is still at or below every need, and it moves smoothly.
  std::vector<float> lowest(n);
  for (std::size_t i = 0; i < n; ++i) {
    float m = 1.0f;
    for (std::size_t k = 0; k < span; ++k) m = std::min(m, need[(i + n + k - half % n) % n]);
    lowest[i] = m;
  }
  const std::size_t width = std::max<std::size_t>(1, std::min(n, half));
  std::vector<float> smooth(n);
  double sum = 0;
  for (std::size_t k = 0; k < width; ++k) sum += lowest[(n + k - width / 2 % n) % n];
  for (std::size_t i = 0; i < n; ++i) {
    smooth[i] = static_cast<float>(sum / static_cast<double>(width));
    sum += lowest[(i + width - width / 2) % n] - lowest[(i + n - width / 2 % n) % n];
  }
  // Slow recovery: the gain may fall at once but rises only gradually. Two turns round the loop
  // so the start knows how the end left it.
  const float rise = static_cast<float>(1.0 - std::exp(-1000.0 / (releaseMs_ * loop.rate)));
  std::vector<float> gain(n);
  float g = 1.0f;
  for (std::size_t i = 0; i < 2 * n; ++i) {
    const float target = smooth[i % n];
    g = std::min(target, g + rise * (target - g));
    gain[i % n] = g;
  }
  double deepest = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    loop.left[i] *= gain[i];
    loop.right[i] *= gain[i];
    deepest = std::min(deepest, static_cast<double>(gain[i]));
  }
  return -20.0 * std::log10(deepest);
}

}  // namespace music
