#pragma once

#include <algorithm>
#include <cmath>

namespace music {

// An attack-decay-sustain-release envelope evaluated in closed form, so every note can be rendered
// on its own. The attack is linear, the decay exponential towards the sustain level, and the
// release a smooth curve that reaches exactly zero after `release` seconds.
struct Adsr {
  double attack = 0.005;  // seconds
  double decay = 0.2;     // seconds (time constant)
  double sustain = 0.7;   // level 0..1
  double release = 0.2;   // seconds

  // Level at time `t` (seconds from the note's start) for a note held for `gate` seconds.
  double level(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return held(t);
    const double u = (t - gate) / std::max(release, 1e-6);
    if (u >= 1) return 0;
    const double falling = 1 - u;
    return held(gate) * falling * falling * falling;
  }

  // How long the note sounds in all, release included.
  double length(double gate) const { return gate + release; }

 private:
  double held(double t) const {
    if (t < attack) return t / std::max(attack, 1e-6);
    return sustain + (1 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-6));
  }
};

}  // namespace music
