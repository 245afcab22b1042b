/*
 * Echoes a mono input alternately left and right. Input enters the left line only and each line
 * feeds the other, so a click returns left after one delay, right after two and left again after
 * three, quieter and duller each time.
 */
#include "music/PingPongDelay.hpp"

#include <algorithm>
#include <cmath>

namespace music {

// At least one slot keeps the modulo in process valid, and feedback of at most 0.9 makes the
// echoes die away.
PingPongDelay::PingPongDelay(int rate, double seconds, float feedback)
    : left_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * rate)))),
      right_(left_.size()),
      feedback_(std::clamp(feedback, 0.0f, 0.9f)),
      toneLeft_(3200, rate),
      toneRight_(3200, rate) {}

void PingPongDelay::process(float in, float& outLeft, float& outRight) {
  outLeft = left_[at_];
  outRight = right_[at_];
  left_[at_] = in + toneRight_.lowpass(outRight) * feedback_;
  right_[at_] = toneLeft_.lowpass(outLeft) * feedback_;
  at_ = (at_ + 1) % left_.size();
}

}  // namespace music
