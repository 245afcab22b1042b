#pragma once

#include <cstdint>

namespace music {

// A small deterministic random source (xorshift32 behind a seed mixer). The standard library's
// distributions differ between implementations, so the synthesiser draws its numbers here and
// every build renders the same samples.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(mix(seed)) {}

  // Seeds derived from several numbers, e.g. (song seed, track, note).
  static std::uint32_t combine(std::uint32_t a, std::uint32_t b) { return mix(a ^ (b * 0x9e3779b9u)); }

  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [-1, 1).
  float bipolar() { return uniform() * 2.0f - 1.0f; }

 private:
  static std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x == 0 ? 0x6d2b79f5u : x;
  }
  std::uint32_t state_;
};

}  // namespace music
