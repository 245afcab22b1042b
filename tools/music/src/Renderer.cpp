/*
 * Renders a song to a stereo loop whose end runs seamlessly into its start. mix sums every track
 * into a dry bus and two mono effect sends, then adds echo and reverb; render also passes the
 * result through master for loudness, compression and peak level. Positions wrap at the loop's
 * end, and effects with memory hear the loop twice, so tails from the end are heard at the
 * beginning. Random streams derive from the song's seed and from track and note indices, so a song
 * renders the same way each time.
 */
#include "music/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "music/Compressor.hpp"
#include "music/Limiter.hpp"
#include "music/OnePole.hpp"
#include "music/PingPongDelay.hpp"
#include "music/Reverb.hpp"
#include "music/Voices.hpp"

namespace music {

namespace {

// RMS target ahead of the compressor, about 0.141 of full scale. The final scaling in master moves
// the level again.
constexpr double kLoudnessDbfs = -17.0;

// Runs `step(index, keep)` over the loop twice; `keep` is true on the second pass only, so a
// stateful effect writes its output once it has heard the end of the loop.
template <class Step>
void twice(std::size_t frames, Step step) {
  for (std::size_t i = 0; i < 2 * frames; ++i) step(i % frames, i >= frames);
}

// Off-beat eighths come late by `swing` of an eighth.
double swung(double beat, double swing) {
  if (swing == 0) return beat;
  const double eighths = beat * 2;
  const double whole = std::round(eighths);
  const bool onEighth = std::abs(eighths - whole) < 1e-6;
  const bool offBeat = static_cast<long long>(whole) % 2 != 0;
  return onEighth && offBeat ? beat + 0.5 * swing : beat;
}

float peakOf(const StereoBuffer& b) {
  float peak = 0;
  for (std::size_t i = 0; i < b.frames(); ++i)
    peak = std::max({peak, std::abs(b.left[i]), std::abs(b.right[i])});
  return peak;
}

void scale(StereoBuffer& b, float gain) {
  for (float& s : b.left) s *= gain;
  for (float& s : b.right) s *= gain;
}

struct Buses {
  StereoBuffer dry;
  std::vector<float> reverb, delay;
};

void addTrack(const Song& song, std::size_t index, int rate, Buses& buses) {
  const Track& track = song.tracks[index];
  const std::size_t frames = buses.dry.frames();
  const double secondsPerBeat = 60.0 / song.bpm;
  const NoteContext context{rate, secondsPerBeat, track.brightness};
  // Timing uses the odd stream numbers and the notes' own generators the even ones, so the two
  // never share a stream within a song. One timing value is drawn per note in order, so inserting
  // a note shifts the timing of those after it.
  Rng timing(Rng::combine(song.seed, static_cast<std::uint32_t>(index) * 2 + 1));
  for (std::size_t n = 0; n < track.notes.size(); ++n) {
    const Note& note = track.notes[n];
    Rng rng(Rng::combine(Rng::combine(song.seed, static_cast<std::uint32_t>(index) * 2),
                         static_cast<std::uint32_t>(n)));
    const double seconds = (swung(note.beat, track.swing) + song.leadIn) * secondsPerBeat +
                           track.humanise * 1e-3 * timing.bipolar();
    const long long at = std::llround(seconds * rate);
    const long long loop = static_cast<long long>(frames);
    // The remainder of a negative number is negative in C++, hence the added loop: with 1000
    // frames, a note pushed to -100 starts at 900.
    const std::size_t start = static_cast<std::size_t>(((at % loop) + loop) % loop);

    const std::vector<float> samples = renderNote(track.voice, note, context, rng);
    // A longer note would wrap round onto itself.
    if (samples.size() >= frames)
      throw std::logic_error(song.name + ": a note of " + track.name + " outlasts the loop");
    const double pan = std::clamp(static_cast<double>(track.pan + note.pan), -1.0, 1.0);
    // Equal-power panning: the squares of the two factors sum to 1. Centre gives 0.707 on each
    // side, and -1 gives 1 and 0.
    const float left = static_cast<float>(std::cos((pan + 1) * std::numbers::pi / 4)) * track.gain;
    const float right = static_cast<float>(std::sin((pan + 1) * std::numbers::pi / 4)) * track.gain;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::size_t to = (start + i) % frames;
      const float s = samples[i];
      buses.dry.left[to] += s * left;
      buses.dry.right[to] += s * right;
      // Sends are mono and taken before panning, but they follow the track's gain, so turning a
      // track down lowers its echo and reverb as well.
      buses.reverb[to] += s * track.gain * track.reverb;
      buses.delay[to] += s * track.gain * track.delay;
    }
  }
}

void addEffects(const Song& song, int rate, Buses& buses) {
  const std::size_t frames = buses.dry.frames();
  PingPongDelay echo(rate, song.delayBeats * 60.0 / song.bpm, song.delayFeedback);
  twice(frames, [&](std::size_t i, bool keep) {
    float l, r;
    echo.process(buses.delay[i], l, r);
    if (!keep) return;
    buses.dry.left[i] += l;
    buses.dry.right[i] += r;
    // Echoes go on into the reverb, so the echo must be finished before the room runs.
    buses.reverb[i] += 0.25f * (l + r);
  });
  Reverb room(rate, song.reverbRoom, song.reverbDamping);
  std::vector<float> wetLeft(frames), wetRight(frames);
  twice(frames, [&](std::size_t i, bool keep) {
    float l, r;
    room.process(buses.reverb[i], l, r);
    if (keep) {
      wetLeft[i] = l;
      wetRight[i] = r;
    }
  });
  for (std::size_t i = 0; i < frames; ++i) {
    buses.dry.left[i] += song.reverbReturn * wetLeft[i];
    buses.dry.right[i] += song.reverbReturn * wetRight[i];
  }
}

void master(StereoBuffer& mix, double peakDbfs) {
  const std::size_t frames = mix.frames();
  // No offset and no rumble below the bass; a gentle roll-off keeps the top soft.
  OnePole lowCutLeft(24, mix.rate), lowCutRight(24, mix.rate);
  // The lower bound keeps the cutoff below half the sample rate; it takes over at rates under
  // 21250 Hz.
  OnePole topLeft(std::min(8500.0, mix.rate * 0.4), mix.rate),
      topRight(std::min(8500.0, mix.rate * 0.4), mix.rate);
  std::vector<float> left(frames), right(frames);
  twice(frames, [&](std::size_t i, bool keep) {
    const float l = topLeft.lowpass(lowCutLeft.highpass(mix.left[i]));
    const float r = topRight.lowpass(lowCutRight.highpass(mix.right[i]));
    if (keep) {
      left[i] = l;
      right[i] = r;
    }
  });
  mix.left.swap(left);
  mix.right.swap(right);

  // Every loop is brought to the same loudness first, so the game's pieces sit together.
  double sum = 0;
  for (std::size_t i = 0; i < frames; ++i) sum += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
  const double rms = std::sqrt(sum / (2.0 * static_cast<double>(frames)));
  // A silent mix has no level to match, and going on would divide by zero.
  if (rms <= 0) return;
  // A compressor reacts to level, so songs must be matched before it for it to treat them alike.
  scale(mix, static_cast<float>(std::pow(10.0, kLoudnessDbfs / 20.0) / rms));
  Compressor glue(mix.rate, -11.0f, 2.0f, 10.0, 200.0);
  twice(frames, [&](std::size_t i, bool keep) {
    float l = mix.left[i], r = mix.right[i];
    glue.process(l, r);
    if (keep) {
      left[i] = l;
      right[i] = r;
    }
  });
  mix.left.swap(left);
  mix.right.swap(right);
  const float ceiling = static_cast<float>(std::pow(10.0, peakDbfs / 20.0));
  Limiter(ceiling, 1.5, 80.0).apply(mix);
  // Brings the largest sample exactly to the ceiling, for example 0.891 for -1 dBFS, whether the
  // limiter left it above or below.
  scale(mix, ceiling / peakOf(mix));
}

}  // namespace

StereoBuffer mix(const Song& song, int rate) {
  const auto frames = static_cast<std::size_t>(loopFrames(song, rate));
  Buses buses{StereoBuffer(rate, frames), std::vector<float>(frames), std::vector<float>(frames)};
  for (std::size_t t = 0; t < song.tracks.size(); ++t) addTrack(song, t, rate, buses);
  addEffects(song, rate, buses);
  // Moved explicitly, since returning a member of a local object would otherwise copy the buffer.
  return std::move(buses.dry);
}

StereoBuffer render(const Song& song, int rate, double peakDbfs) {
  StereoBuffer loop = mix(song, rate);
  master(loop, peakDbfs);
  return loop;
}

}  // namespace music
