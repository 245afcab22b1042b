#pragma once

#include <cstddef>
#include <vector>

namespace music {

// Float samples of both channels at one rate; the loop is the whole buffer.
struct StereoBuffer {
  int rate = 0;
  std::vector<float> left;
  std::vector<float> right;

  StereoBuffer() = default;
  StereoBuffer(int sampleRate, std::size_t frames) : rate(sampleRate), left(frames), right(frames) {}
  std::size_t frames() const { return left.size(); }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

}  // namespace music
