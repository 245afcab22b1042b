/*
 * Synthesises single notes as mono sample vectors. renderNote picks a function by voice; each
 * pitched one sizes its buffer from the note's gate plus a release, computes the samples one by
 * one and ends with fadeTail. Voices not listed there go to renderDrum. Random draws come from the
 * generator passed in, so their order within a voice is part of its sound.
 */
#include "music/Voices.hpp"

#include <algorithm>
#include <cmath>

#include "music/Adsr.hpp"
#include "music/OnePole.hpp"
#include "music/Oscillator.hpp"
#include "music/Svf.hpp"

namespace music {

namespace {

// Rounds up and returns at least one frame, so buffers are never empty and fadeTail never divides
// by zero.
std::size_t framesFor(double seconds, int rate) {
  return static_cast<std::size_t>(std::max(1.0, std::ceil(seconds * rate)));
}

// Fades the last few milliseconds so a note always ends on silence.
void fadeTail(std::vector<float>& out, int rate, double seconds = 0.004) {
  const std::size_t n = std::min(out.size(), framesFor(seconds, rate));
  // Works back from the end: i = 0 is the last sample and becomes exactly zero.
  for (std::size_t i = 0; i < n; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// Partials at or above this frequency would fold back as harsh tones; voices leave them out.
double ceilingHz(int rate) {
  return rate * 0.42;
}

// Phase modulation with both sines at the note's frequency. The index sets the brightness: it
// starts higher for louder notes and falls quickly to 0.22, so the attack is bright and the rest
// mellow.
std::vector<float> electricPiano(const Note& note, const NoteContext& c) {
  const double f = noteHz(note.pitch);
  const double gate = note.length * c.secondsPerBeat;
  // Scales the decay by the square root of 261.6 / f within limits: a note at 65.4 Hz would get 2
  // and is held at 1.8.
  const double lowNotesRingLonger = std::clamp(std::pow(261.6 / f, 0.5), 0.6, 1.8);
  const Adsr env{0.002, 1.3 * lowNotesRingLonger, 0.04, 0.35};
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  const double v = note.velocity;
  // The seventh partial is dropped completely for high notes. At 44100 Hz the limit is 18522 Hz,
  // so it sounds only below 2646 Hz.
  const bool tine = 7 * f < ceilingHz(c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double index = (0.6 + 1.4 * v * c.brightness) * std::exp(-t / 0.28) + 0.22;
    double y = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t));
    if (tine) y += 0.10 * v * std::sin(kTwoPi * 7 * f * t) * std::exp(-t / 0.025);
    const double tremolo = 1.0 + 0.10 * std::sin(kTwoPi * 4.2 * t);
    out[i] = static_cast<float>(y * tremolo * env.level(t, gate) * v);
  }
  fadeTail(out, c.rate);
  return out;
}

std::vector<float> pad(const Note& note, const NoteContext& c, Rng& rng) {
  const double f = noteHz(note.pitch);
  const double gate = note.length * c.secondsPerBeat;
  const Adsr env{0.7, 1.2, 0.85, 1.4};
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  constexpr double kDetune[3] = {-0.09, 0.0, 0.08};  // semitones
  Phase phases[3];
  // Random starting phases keep the three saws from lining up at the start of each note and make
  // repeated chords differ.
  for (Phase& p : phases) p.value = rng.uniform();
  Phase sub{rng.uniform()};
  Svf filter;
  const double base = 350 + 1500 * c.brightness;
  const double lfoRate = 0.15 + 0.1 * rng.uniform();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double level = env.level(t, gate);
    // The filter is retuned on every sixteenth sample only, since the sweep is slow and working
    // out coefficients each time would cost much more. Sample 0 is included, so the filter is set
    // before its first use.
    if (i % 16 == 0) {
      const double sweep = 1.0 + 0.18 * std::sin(kTwoPi * lfoRate * t) + 0.25 * level;
      filter.set(std::min(base * sweep, ceilingHz(c.rate)), 0.6, c.rate);
    }
    double y = 0;
    for (int k = 0; k < 3; ++k) {
      const double hz = f * std::exp2(kDetune[k] / 12.0);
      const double dt = phases[k].advance(hz, c.rate);
      y += sawWave(phases[k].value, dt);
    }
    sub.advance(f * 0.5, c.rate);
    // Dividing by 3 keeps the saws at the level of one; the sine below them is an octave under the
    // note.
    y = y / 3.0 + 0.25 * std::sin(kTwoPi * sub.value);
    out[i] = static_cast<float>(filter.process(static_cast<float>(y)).low * level * note.velocity);
  }
  fadeTail(out, c.rate);
  return out;
}

// A plucked string: the string's shape at the moment of the pluck (a triangle peaking at the
// plucking point, roughened with a little noise) circulating in a tuned, slowly damped delay
// line. The triangle keeps the attack round; pure noise would spike.
std::vector<float> pluck(const Note& note, const NoteContext& c, Rng& rng) {
  const double f = noteHz(note.pitch);
  const double gate = note.length * c.secondsPerBeat;
  const double ringSeconds = std::clamp(2.6 * std::sqrt(196.0 / f), 0.5, 4.0);
  // Limits how long a held note is computed. At 1.5 times the ring time the string has dropped by
  // about 90 dB.
  const double held = std::min(gate, ringSeconds * 1.5);
  const double release = 0.09;
  std::vector<float> out(framesFor(held + release, c.rate));

  // The loop delay is the period less the half sample of the averaging filter; an all-pass
  // supplies the fraction so high notes stay in tune.
  const double delay = c.rate / f - 0.5;
  // Subtracting 0.1 before rounding down keeps the fraction between 0.1 and 1.1, away from 0,
  // where the all-pass coefficient would reach 1. For 440 Hz at 44100 Hz the delay is 99.73: 99
  // whole samples, fraction 0.73, coefficient about 0.16.
  const std::size_t whole = static_cast<std::size_t>(std::max(2.0, std::floor(delay - 0.1)));
  const double fraction = delay - static_cast<double>(whole);
  const double allPass = (1 - fraction) / (1 + fraction);
  std::vector<float> line(whole);
  // Harder plucks get a higher cutoff and so sound brighter, not just louder.
  OnePole soften(800 + 5200 * c.brightness * note.velocity, c.rate);
  const double pluckPoint = 0.22 + 0.1 * rng.uniform();
  double mean = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(line.size());
    const double shape = x < pluckPoint ? x / pluckPoint : (1 - x) / (1 - pluckPoint);
    line[i] = soften.lowpass(static_cast<float>(shape + 0.35 * rng.bipolar()));
    mean += line[i];
  }
  mean /= static_cast<double>(line.size());
  // The averaging filter passes a constant unchanged, so an offset left in the line would fade
  // only as slowly as the note itself.
  for (float& s : line) s = static_cast<float>((s - mean) * note.velocity);

  // Applied once per trip round the line, and there are f trips a second, so the note falls by 60
  // dB in ringSeconds. At 196 Hz that is about 510 trips of 0.9865 each. The muted gain does the
  // same within 0.06 seconds.
  const double ringGain = std::pow(10.0, -3.0 / (ringSeconds * f));
  const double mutedGain = std::pow(10.0, -3.0 / (0.06 * f));
  double lastX = 0, apX = 0, apY = 0;
  std::size_t at = 0;
  const std::size_t heldFrames = framesFor(held, c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = line[at];
    const double averaged = 0.5 * (x + lastX);
    lastX = x;
    const double tuned = allPass * averaged + apX - allPass * apY;
    apX = averaged;
    apY = tuned;
    // Written only after x was read from the same slot, so the first trip plays the pluck shape
    // itself. Past heldFrames the stronger damping stops the string, as a hand would.
    line[at] = static_cast<float>(tuned * (i < heldFrames ? ringGain : mutedGain));
    at = (at + 1) % line.size();
    out[i] = static_cast<float>(x);
  }
  fadeTail(out, c.rate, 0.01);
  return out;
}

std::vector<float> bass(const Note& note, const NoteContext& c, Rng& rng) {
  const double f = noteHz(note.pitch);
  const double gate = note.length * c.secondsPerBeat;
  const Adsr env{0.006, 0.5, 0.7, 0.09};
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  // The sine starts at phase zero so each bass note has the same firm onset; only the quieter saw
  // varies.
  Phase body{0.0}, edge{rng.uniform()};
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // The cutoff falls as the note starts: with brightness 0.35 it goes from about 499 Hz towards
    // 254 Hz.
    if (i % 16 == 0) filter.set(180 + 700 * c.brightness * (0.3 + std::exp(-t / 0.09)), 0.7, c.rate);
    body.advance(f, c.rate);
    const double dt = edge.advance(f, c.rate);
    const double saw = filter.process(static_cast<float>(sawWave(edge.value, dt))).low;
    const double y = std::sin(kTwoPi * body.value) + 0.35 * saw;
    // Soft saturation, divided by tanh(1.4) so that an input of 1 still gives 1. Before envelope
    // and velocity the result cannot pass about 1.13.
    out[i] = static_cast<float>(std::tanh(1.4 * y) / std::tanh(1.4) * env.level(t, gate) * note.velocity);
  }
  fadeTail(out, c.rate);
  return out;
}

// Shared by vibraphone and marimba: ratio sets the modulator's frequency, decay the ring time at
// 440 Hz, and wobble the tremolo depth, where 0 means none.
std::vector<float> mallet(const Note& note, const NoteContext& c, double ratio, double decay, double wobble) {
  const double f = noteHz(note.pitch);
  const double ring = decay * std::clamp(std::pow(440.0 / f, 0.4), 0.5, 2.0);
  // A written length far beyond the ring would only add silence, so the gate stops at five ring
  // times.
  const double gate = std::min(note.length * c.secondsPerBeat, 5 * ring);
  const Adsr env{0.0015, ring, 0.0, 0.3 * ring};
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  const double v = note.velocity;
  // If the first upper sideband would be too high, the index becomes 0 and the note is a plain
  // sine.
  const bool sideband = (ratio + 1) * f < ceilingHz(c.rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double index =
        sideband ? (0.4 + 1.0 * v * c.brightness) * std::exp(-t / (0.12 * ring)) + 0.08 : 0.0;
    const double y = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * ratio * f * t));
    const double tremolo = 1.0 + wobble * std::sin(kTwoPi * 5.2 * t);
    out[i] = static_cast<float>(y * tremolo * env.level(t, gate) * v);
  }
  fadeTail(out, c.rate);
  return out;
}

std::vector<float> lead(const Note& note, const NoteContext& c, Rng& rng) {
  const double f = noteHz(note.pitch);
  const double gate = note.length * c.secondsPerBeat;
  const Adsr env{0.06, 0.35, 0.8, 0.28};
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  Phase phase;
  Svf breathFilter;
  breathFilter.set(std::min(2.0 * f, ceilingHz(c.rate)), 1.5, c.rate);
  const double h2 = 0.10 + 0.25 * c.brightness;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // Vibrato is absent for the first 0.25 seconds and reaches full depth at 0.6, so short notes
    // stay straight.
    const double vibratoDepth = 0.14 * std::clamp((t - 0.25) / 0.35, 0.0, 1.0);  // semitones
    const double hz = f * std::exp2(vibratoDepth * std::sin(kTwoPi * 5.0 * t) / 12.0);
    // The frequency changes from sample to sample, so the phase is accumulated; multiplying a
    // changing frequency by t would make it jump.
    phase.advance(hz, c.rate);
    const double p = kTwoPi * phase.value;
    double y = std::sin(p) + h2 * std::sin(2 * p);
    if (3 * f < ceilingHz(c.rate)) y += 0.06 * std::sin(3 * p);
    y += 0.05 * breathFilter.process(rng.bipolar()).band;
    out[i] = static_cast<float>(y * env.level(t, gate) * note.velocity);
  }
  fadeTail(out, c.rate);
  return out;
}

std::vector<float> bubble(const Note& note, const NoteContext& c) {
  const double f = noteHz(note.pitch);
  const Adsr env{0.003, 0.05, 0.0, 0.06};
  // A fixed gate: the note's written length has no effect on this voice.
  const double gate = 0.05;
  std::vector<float> out(framesFor(env.length(gate), c.rate));
  Phase phase;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // The pitch rises from 0.62 times the note's frequency towards 1.32 times, passing about 1.06
    // after 30 ms.
    phase.advance(f * (0.62 + 0.7 * (1 - std::exp(-t / 0.03))), c.rate);
    const double y = std::sin(kTwoPi * phase.value) + 0.15 * std::sin(2 * kTwoPi * phase.value);
    out[i] = static_cast<float>(y * env.level(t, gate) * note.velocity);
  }
  fadeTail(out, c.rate);
  return out;
}

}  // namespace

// A voice missing from this list counts as pitched, yet renderNote sends a voice it does not list
// to renderDrum. A new voice therefore has to be considered in both places.
bool isDrum(Voice voice) {
  switch (voice) {
    case Voice::Kick:
    case Voice::Snare:
    case Voice::Rim:
    case Voice::Snap:
    case Voice::Clap:
    case Voice::Shaker:
    case Voice::Brush:
      return true;
    default:
      return false;
  }
}

std::vector<float> renderNote(Voice voice, const Note& note, const NoteContext& context, Rng& rng) {
  switch (voice) {
    case Voice::ElectricPiano:
      return electricPiano(note, context);
    case Voice::Pad:
      return pad(note, context, rng);
    case Voice::Pluck:
      return pluck(note, context, rng);
    case Voice::Bass:
      return bass(note, context, rng);
    case Voice::Vibes:
      // A modulator at four times the pitch gives the vibraphone its metallic attack; the marimba
      // uses the note's own frequency and a fifth of the ring time.
      return mallet(note, context, 4.0, 1.1, 0.22);
    case Voice::Marimba:
      return mallet(note, context, 1.0, 0.22, 0.0);
    case Voice::Lead:
      return lead(note, context, rng);
    case Voice::Bubble:
      return bubble(note, context);
    default:
      return renderDrum(voice, note, context, rng);
  }
}

}  // namespace music
