/*
 * Measures a rendered loop and puts the figures into one line of text. analyse gathers level,
 * offset and correlation in one pass, then studies the joint between the loop's end and start, and
 * the spectrum through bandShares and fft. The buffer is only read. Both channels must be equally
 * long, because the left one sets the frame count.
 */
#include "music/Analysis.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>

namespace music {

namespace {

// Full scale (1.0) gives 0 dB and 0.5 about -6.02. Anything at or below 1e-6 reads as -120, so
// silence doesn't become minus infinity.
double toDb(double linear) {
  return linear > 1e-6 ? 20.0 * std::log10(linear) : -120.0;
}

double rms(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// Needs at least two samples, which analyse checks first: on an empty vector s.size() - 1 would
// wrap round. With 101 samples and fraction 0.99 there are 100 jumps, and index 98.01 is cut to
// 98. nth_element sorts only as far as that one needs.
double percentileJump(const std::vector<float>& s, double fraction) {
  std::vector<float> jumps(s.size() - 1);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) jumps[i] = std::abs(s[i + 1] - s[i]);
  const auto at =
      jumps.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(jumps.size() - 1));
  std::nth_element(jumps.begin(), at, jumps.end());
  return *at;
}

// In-place radix-2 transform; the length must be a power of two. The swaps put elements in
// bit-reversed order, so that each pass can merge neighbouring blocks where they lie. The result
// is unscaled, which doesn't matter for shares of energy.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Shares of the mid signal's energy in four bands, from Hann-windowed 2048-sample frames.
void bandShares(const StereoBuffer& b, double shares[4]) {
  constexpr std::size_t kSize = 2048;
  constexpr double kEdges[3] = {250, 2000, 5000};
  double energy[4] = {};
  std::vector<std::complex<double>> frame(kSize);
  // Frames don't overlap and a shorter remainder is left out, so a buffer under 2048 frames gives
  // four zeros.
  for (std::size_t from = 0; from + kSize <= b.frames(); from += kSize) {
    for (std::size_t i = 0; i < kSize; ++i) {
      const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize);
      frame[i] = 0.5 * (b.left[from + i] + b.right[from + i]) * window;
    }
    fft(frame);
    // Bin 0, the constant part, is skipped. At 22050 Hz, bin 23 (247.6 Hz) falls in the lowest
    // band and bin 24 (258.4 Hz) in the next.
    for (std::size_t k = 1; k < kSize / 2; ++k) {
      const double hz = static_cast<double>(k) * b.rate / kSize;
      const int band = hz < kEdges[0] ? 0 : hz < kEdges[1] ? 1 : hz < kEdges[2] ? 2 : 3;
      energy[band] += std::norm(frame[k]);
    }
  }
  const double total = energy[0] + energy[1] + energy[2] + energy[3];
  for (int i = 0; i < 4; ++i) shares[i] = total > 0 ? energy[i] / total : 0.0;
}

}  // namespace

LoopStats analyse(const StereoBuffer& b) {
  LoopStats s;
  const std::size_t n = b.frames();
  if (n < 2 || b.rate <= 0) return s;
  s.seconds = b.seconds();
  double peak = 0, sumSquares = 0, sumL = 0, sumR = 0, sumLR = 0, sumLL = 0, sumRR = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double l = b.left[i], r = b.right[i];
    peak = std::max({peak, std::abs(l), std::abs(r)});
    sumSquares += l * l + r * r;
    sumL += l;
    sumR += r;
    sumLR += l * r;
    sumLL += l * l;
    sumRR += r * r;
  }
  s.peakDbfs = toDb(peak);
  s.rmsDbfs = toDb(std::sqrt(sumSquares / (2.0 * static_cast<double>(n))));
  s.dcOffset = std::max(std::abs(sumL), std::abs(sumR)) / static_cast<double>(n);
  s.stereoCorrelation = sumLL > 0 && sumRR > 0 ? sumLR / std::sqrt(sumLL * sumRR) : 1.0;
  // On repeat the last sample is followed by the first; typicalJump gives the 99th-percentile step
  // to judge this one by.
  s.seamJump = std::max(std::abs(b.left.front() - b.left.back()), std::abs(b.right.front() - b.right.back()));
  s.typicalJump = std::max(percentileJump(b.left, 0.99), percentileJump(b.right, 0.99));
  const std::size_t window = std::min(n / 2, static_cast<std::size_t>(0.05 * b.rate));
  s.headRmsDbfs = toDb(std::hypot(rms(b.left, 0, window), rms(b.right, 0, window)) / std::sqrt(2.0));
  s.tailRmsDbfs =
      toDb(std::hypot(rms(b.left, n - window, window), rms(b.right, n - window, window)) / std::sqrt(2.0));
  bandShares(b, s.bandShare);
  return s;
}

std::string describe(const LoopStats& s) {
  char text[512];
  std::snprintf(text, sizeof text,
                "%.2f s, peak %.2f dBFS, rms %.1f dBFS, dc %.5f, seam jump %.4f (typical %.4f), "
                "head/tail rms %.1f/%.1f dBFS, bands <250 %.0f%% 250-2k %.0f%% 2k-5k %.1f%% >5k %.2f%%, "
                "stereo correlation %.2f",
                s.seconds, s.peakDbfs, s.rmsDbfs, s.dcOffset, s.seamJump, s.typicalJump, s.headRmsDbfs,
                s.tailRmsDbfs, 100 * s.bandShare[0], 100 * s.bandShare[1], 100 * s.bandShare[2],
                100 * s.bandShare[3], s.stereoCorrelation);
  return text;
}

}  // namespace music
