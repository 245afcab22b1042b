#pragma once

#include <cmath>
#include <numbers>

namespace music {

// A one-pole low-pass; `highpass()` gives the matching high-pass (the input minus the low band).
class OnePole {
 public:
  OnePole() = default;
  OnePole(double cutoffHz, double rate) { setCutoff(cutoffHz, rate); }

  void setCutoff(double cutoffHz, double rate) {
    coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate));
  }
  float lowpass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
  }
  float highpass(float x) { return x - lowpass(x); }

 private:
  float coefficient_ = 1.0f;
  float state_ = 0.0f;
};

}  // namespace music
