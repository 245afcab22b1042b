#pragma once

#include <array>
#include <vector>

namespace music {

// A stereo room reverb of eight damped feedback combs and four all-passes per side
// (Schroeder-Moorer). Mono in, stereo out, wet only.
class Reverb {
 public:
  Reverb(int rate, float room, float damping);

  void process(float in, float& outLeft, float& outRight);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  float comb(Comb& c, float in);
  static float allPass(AllPass& a, float in);

  std::array<Comb, 8> left_, right_;
  std::array<AllPass, 4> leftPass_, rightPass_;
  float feedback_;
  float damping_;
};

}  // namespace music
