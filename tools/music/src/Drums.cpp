/*
 * Synthesises each drum from decaying sines, filtered noise or both, one function per drum.
 * renderDrum picks the function, then finish fades the end and applies the velocity. Every drum
 * draws one noise value per sample from the shared generator, so a change to a drum's length or to
 * the sample rate also changes the noise that later notes get.
 */
#include <algorithm>
#include <cmath>

#include "music/OnePole.hpp"
#include "music/Oscillator.hpp"
#include "music/Svf.hpp"
#include "music/Voices.hpp"

namespace music {

namespace {

std::vector<float> frames(double seconds, int rate) {
  return std::vector<float>(static_cast<std::size_t>(std::ceil(seconds * rate)));
}

// Zero before `start`, then a jump to 1 and an exponential fall, so that several can be added up
// as separate bursts.
double decayFrom(double t, double start, double timeConstant) {
  return t < start ? 0.0 : std::exp(-(t - start) / timeConstant);
}

// Fades the last 4 ms to zero, since a voice may still be sounding when its buffer ends: the
// kick's body is at about 8% after 0.5 s. At 22050 Hz that is 88 samples, with the very last one
// at zero. An empty buffer passes through untouched.
void finish(std::vector<float>& out, int rate, float velocity) {
  const std::size_t n = std::min(out.size(), static_cast<std::size_t>(0.004 * rate));
  for (std::size_t i = 0; i < n; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  for (float& s : out) s *= velocity;
}

std::vector<float> kick(const NoteContext& c, Rng& rng) {
  auto out = frames(0.5, c.rate);
  Phase phase;
  OnePole click(1800 + 2000 * c.brightness, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // The pitch falls from about 126 Hz towards 46 Hz. With a changing frequency the phase has to
    // be accumulated; sin(2 pi f t) with a moving f would bend the pitch wrongly.
    phase.advance(46 + 80 * std::exp(-t / 0.032), c.rate);
    const double attack = std::min(1.0, t / 0.0015);
    const double body = std::sin(kTwoPi * phase.value) * std::exp(-t / 0.2);
    const double tick = 0.12 * click.lowpass(rng.bipolar()) * std::exp(-t / 0.004);
    // Dividing by tanh(1.5) brings an input of 1 back to 1 after the soft clipping. Velocity comes
    // later, in finish, so it changes the loudness but not the amount of clipping.
    out[i] = static_cast<float>(std::tanh(1.5 * (body + tick)) / std::tanh(1.5) * attack);
  }
  return out;
}

std::vector<float> snare(const NoteContext& c, Rng& rng) {
  auto out = frames(0.4, c.rate);
  Svf band;
  band.set(1700 + 800 * c.brightness, 0.8, c.rate);
  OnePole soften(5000, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double attack = std::min(1.0, t / 0.001);
    const double tone = 0.5 * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.05);
    // The noise decays more slowly than the 185 Hz tone (0.11 s against 0.05 s), so the hit ends
    // in rattle.
    const double noise = soften.lowpass(band.process(rng.bipolar()).band) * 1.6 * std::exp(-t / 0.11);
    out[i] = static_cast<float>((tone + noise) * attack);
  }
  return out;
}

std::vector<float> rim(const NoteContext& c, Rng& rng) {
  auto out = frames(0.12, c.rate);
  Svf band;
  // Fixed cutoff: unlike the other drums, this one ignores the brightness.
  band.set(2200, 1.2, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double attack = std::min(1.0, t / 0.0007);
    const double y = std::sin(kTwoPi * 1050 * t) * std::exp(-t / 0.011) +
                     0.6 * std::sin(kTwoPi * 480 * t) * std::exp(-t / 0.02) +
                     0.5 * band.process(rng.bipolar()).band * std::exp(-t / 0.007);
    out[i] = static_cast<float>(y * attack * 0.8);
  }
  return out;
}

std::vector<float> snap(const NoteContext& c, Rng& rng) {
  auto out = frames(0.16, c.rate);
  Svf band;
  band.set(1900 + 600 * c.brightness, 2.5, c.rate);
  OnePole soften(5200, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double attack = std::min(1.0, t / 0.0008);
    // Two bursts: a short one at once and a longer, slightly weaker one at 7 ms, when the first is
    // down to about a quarter.
    const double env = std::exp(-t / 0.005) + 0.8 * decayFrom(t, 0.007, 0.028);
    out[i] = static_cast<float>(3.0 * soften.lowpass(band.process(rng.bipolar()).band) * env * attack);
  }
  return out;
}

std::vector<float> clap(const NoteContext& c, Rng& rng) {
  auto out = frames(0.32, c.rate);
  Svf band;
  band.set(1200 + 500 * c.brightness, 1.3, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double attack = std::min(1.0, t / 0.0008);
    // Three quick bursts and a longer tail, like several hands not quite together. At 10 ms the
    // first burst has dropped to 0.08 as the second starts at 1, so the hits stay distinct.
    const double env = decayFrom(t, 0.0, 0.004) + decayFrom(t, 0.010, 0.004) + decayFrom(t, 0.020, 0.005) +
                       0.8 * decayFrom(t, 0.028, 0.06);
    out[i] = static_cast<float>(2.2 * band.process(rng.bipolar()).band * env * attack);
  }
  return out;
}

std::vector<float> shaker(const NoteContext& c, Rng& rng) {
  auto out = frames(0.16, c.rate);
  Svf band;
  // The cap matters only at low rates: at 8000 Hz it holds the cutoff to 3200 Hz.
  band.set(std::min(3800.0 + 2200.0 * c.brightness, c.rate * 0.4), 0.9, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double env = std::min(1.0, t / 0.012) * decayFrom(t, 0.012, 0.035);
    out[i] = static_cast<float>(band.process(rng.bipolar()).band * env);
  }
  return out;
}

std::vector<float> brush(const NoteContext& c, Rng& rng) {
  auto out = frames(0.45, c.rate);
  Svf filter;
  filter.set(2600 + 1500 * c.brightness, 0.7, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double env = std::min(1.0, t / 0.025) * decayFrom(t, 0.025, 0.11);
    const double swish = filter.process(rng.bipolar()).low;
    out[i] = static_cast<float>(swish * env);
  }
  return out;
}

}  // namespace

std::vector<float> renderDrum(Voice voice, const Note& note, const NoteContext& context, Rng& rng) {
  std::vector<float> out;
  switch (voice) {
    case Voice::Kick:
      out = kick(context, rng);
      break;
    case Voice::Snare:
      out = snare(context, rng);
      break;
    case Voice::Rim:
      out = rim(context, rng);
      break;
    case Voice::Snap:
      out = snap(context, rng);
      break;
    case Voice::Clap:
      out = clap(context, rng);
      break;
    case Voice::Shaker:
      out = shaker(context, rng);
      break;
    case Voice::Brush:
      out = brush(context, rng);
      break;
    // A voice that is not a drum yields an empty vector, which finish accepts.
    default:
      break;
  }
  finish(out, context.rate, note.velocity);
  return out;
}

}  // namespace music
