#pragma once

namespace music {

// A gentle stereo-linked compressor with a soft knee (levels linear, 1 = full scale). It evens
// out the mix; the limiter after it catches the peaks.
class Compressor {
 public:
  Compressor(int rate, float thresholdDb, float ratio, double attackMs, double releaseMs);

  void process(float& left, float& right);

 private:
  float threshold_;
  float ratio_;
  float attack_, release_;
  float envelopeDb_ = -120.0f;
};

}  // namespace music
