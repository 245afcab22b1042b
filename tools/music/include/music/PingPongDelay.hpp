#pragma once

#include <vector>

#include "music/OnePole.hpp"

namespace music {

// A stereo echo whose repeats alternate left and right and grow darker each time.
class PingPongDelay {
 public:
  PingPongDelay(int rate, double seconds, float feedback);

  void process(float in, float& outLeft, float& outRight);

 private:
  std::vector<float> left_, right_;
  std::size_t at_ = 0;
  float feedback_;
  OnePole toneLeft_, toneRight_;
};

}  // namespace music
