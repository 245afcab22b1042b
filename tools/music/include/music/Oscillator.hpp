#pragma once

#include <cmath>
#include <numbers>

namespace music {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double midi) {
  return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// Polynomial band-limited step correction for a phase in [0, 1) advancing by `dt` per sample;
// it keeps the saw and pulse waves from aliasing into harsh tones.
inline double polyBlep(double phase, double dt) {
  if (phase < dt) {
    const double t = phase / dt;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double t = (phase - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

inline double sawWave(double phase, double dt) {
  return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

inline double pulseWave(double phase, double dt, double width = 0.5) {
  double shifted = phase + (1.0 - width);
  shifted -= std::floor(shifted);
  const double naive = phase < width ? 1.0 : -1.0;
  return naive + polyBlep(phase, dt) - polyBlep(shifted, dt);
}

// A phase accumulator in cycles.
struct Phase {
  double value = 0.0;
  double advance(double hz, double rate) {
    const double dt = hz / rate;
    value += dt;
    value -= std::floor(value);
    return dt;
  }
};

}  // namespace music
