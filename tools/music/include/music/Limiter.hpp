#pragma once

#include "music/StereoBuffer.hpp"

namespace music {

// A look-ahead peak limiter for a whole loop: the gain starts to fall `lookaheadMs` before a
// peak, so no sample exceeds `ceiling`, and recovers over about `releaseMs`. The loop is treated
// as a circle, so the gain around the seam is the same as anywhere else. Returns the deepest
// reduction in dB (0 when nothing was touched).
class Limiter {
 public:
  Limiter(float ceiling, double lookaheadMs, double releaseMs)
      : ceiling_(ceiling), lookaheadMs_(lookaheadMs), releaseMs_(releaseMs) {}

  double apply(StereoBuffer& loop) const;

 private:
  float ceiling_;
  double lookaheadMs_;
  double releaseMs_;
};

}  // namespace music
