#pragma once

#include <string>

#include "music/StereoBuffer.hpp"

namespace music {

// Figures that say whether a loop is clean: levels, offset, brightness and the seam.
struct LoopStats {
  double seconds = 0;
  double peakDbfs = -120;
  double rmsDbfs = -120;
  double dcOffset = 0;           // mean sample, largest of both channels
  double seamJump = 0;           // |first - last| sample across the wrap, largest of both channels
  double typicalJump = 0;        // 99th percentile of |x[n+1] - x[n]| inside the loop
  double headRmsDbfs = -120;     // first 50 ms
  double tailRmsDbfs = -120;     // last 50 ms
  double bandShare[4] = {};      // share of energy below 250 Hz, 250-2000, 2000-5000, above 5000
  double stereoCorrelation = 0;  // 1 mono-like, 0 wide, negative phasey
};

LoopStats analyse(const StereoBuffer& buffer);

// A one-paragraph human-readable summary.
std::string describe(const LoopStats& stats);

}  // namespace music
