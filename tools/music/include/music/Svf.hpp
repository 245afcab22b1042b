#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace music {

// A state-variable filter (trapezoidal form): stable under fast cutoff changes, which the
// voices' filter envelopes need. One call gives the low-, band- and high-pass outputs.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };

  // `q` around 0.7 is flat; higher rings.
  void set(double cutoffHz, double q, double rate) {
    const double limited = std::clamp(cutoffHz, 10.0, rate * 0.45);
    g_ = std::tan(std::numbers::pi * limited / rate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  }

  Out process(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
    const double v2 = ic2_ + g_ * v1;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    const double high = x - k_ * v1 - v2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(high)};
  }

 private:
  double g_ = 0.1, k_ = 1.4, a1_ = 1.0;
  double ic1_ = 0, ic2_ = 0;
};

}  // namespace music
