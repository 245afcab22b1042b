/*
 * Lowers both channels by one shared gain, taken from the louder of them, so the stereo image
 * stays put. The smoothed level carries over between calls, so samples must arrive in order.
 */
#include "music/Compressor.hpp"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

constexpr float kKneeDb = 6.0f;

}  // namespace

Compressor::Compressor(int rate, float thresholdDb, float ratio, double attackMs, double releaseMs)
    : threshold_(thresholdDb),
      ratio_(std::max(1.0f, ratio)),
      attack_(static_cast<float>(1.0 - std::exp(-1000.0 / (attackMs * rate)))),
      release_(static_cast<float>(1.0 - std::exp(-1000.0 / (releaseMs * rate)))) {}

void Compressor::process(float& left, float& right) {
  const float peak = std::max(std::abs(left), std::abs(right));
  const float levelDb = 20.0f * std::log10(std::max(peak, 1e-6f));
  envelopeDb_ += (levelDb > envelopeDb_ ? attack_ : release_) * (levelDb - envelopeDb_);

  const float over = envelopeDb_ - threshold_;
  const float slope = 1.0f / ratio_ - 1.0f;
  float gainDb = 0.0f;
  // The knee meets the straight line at its upper edge: with ratio 4 and 3 dB over, both formulas
  // give -2.25 dB.
  if (over >= kKneeDb / 2) {
    gainDb = slope * over;
  } else if (over > -kKneeDb / 2) {
    const float into = over + kKneeDb / 2;
    gainDb = slope * into * into / (2 * kKneeDb);
  }
  const float gain = std::pow(10.0f, gainDb / 20.0f);
  left *= gain;
  right *= gain;
}

}  // namespace music
