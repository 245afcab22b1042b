/*
 * Adds a room tail to a mono signal. process feeds eight parallel damped combs per side, sums
 * them, and sends each sum through four all-pass stages in series. Only the wet signal comes out.
 * The delay lines carry the tail between calls, so one object serves one continuous stream.
 */
#include "music/Reverb.hpp"

#include <algorithm>

namespace music {

namespace {

// Delay lengths (in samples at 44.1 kHz) that share no common factors, so the echoes smear
// into a smooth tail; the right side is a little longer for width.
constexpr int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[4] = {556, 441, 341, 225};
constexpr int kSpread = 23;

// Keeps delay times equal at other rates: 1116 samples become 1214 at 48 kHz. The minimum of 1
// avoids an empty line and a modulo by zero.
std::size_t scaled(int samples, int rate) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(samples * static_cast<double>(rate) / 44100.0));
}

}  // namespace

Reverb::Reverb(int rate, float room, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damping_(0.4f * std::clamp(damping, 0.0f, 1.0f)) {
  for (int i = 0; i < 8; ++i) {
    left_[i].line.assign(scaled(kCombs[i], rate), 0.0f);
    right_[i].line.assign(scaled(kCombs[i] + kSpread, rate), 0.0f);
  }
  for (int i = 0; i < 4; ++i) {
    leftPass_[i].line.assign(scaled(kAllPasses[i], rate), 0.0f);
    rightPass_[i].line.assign(scaled(kAllPasses[i] + kSpread, rate), 0.0f);
  }
}

float Reverb::comb(Comb& c, float in) {
  const float out = c.line[c.at];
  // A one-pole low-pass inside the loop: each trip loses more treble than bass, so the tail
  // darkens as it fades.
  c.store = out * (1.0f - damping_) + c.store * damping_;
  c.line[c.at] = in + c.store * feedback_;
  c.at = (c.at + 1) % c.line.size();
  return out;
}

float Reverb::allPass(AllPass& a, float in) {
  const float delayed = a.line[a.at];
  a.line[a.at] = in + delayed * 0.5f;
  a.at = (a.at + 1) % a.line.size();
  return delayed - in;
}

void Reverb::process(float in, float& outLeft, float& outRight) {
  // A comb at feedback 0.98 can build a steady input up to 50 times, and eight are summed, so the
  // input is cut first.
  const float scaledIn = in * 0.05f;
  float l = 0, r = 0;
  for (int i = 0; i < 8; ++i) {
    l += comb(left_[i], scaledIn);
    r += comb(right_[i], scaledIn);
  }
  for (int i = 0; i < 4; ++i) {
    l = allPass(leftPass_[i], l);
    r = allPass(rightPass_[i], r);
  }
  outLeft = l;
  outRight = r;
}

}  // namespace music
