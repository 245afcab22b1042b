#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace music {

// One note of a track, timed in beats from the start of the loop.
struct Note {
  double beat = 0;        // onset
  double length = 1;      // how long the key is held, in beats
  int pitch = 60;         // MIDI note number (drums ignore it or use it as a tone hint)
  float velocity = 0.8f;  // 0..1
  float pan = 0.0f;       // added to the track's pan
};

// The instruments the synthesiser knows.
enum class Voice {
  ElectricPiano,  // two-operator FM, tine-like attack, slow tremolo
  Pad,            // detuned saws through a soft low-pass, slow attack
  Pluck,          // plucked string (delay-line model)
  Bass,           // round sine bass with a touch of filtered saw
  Vibes,          // FM bell with a vibraphone's tremolo
  Marimba,        // short woody FM mallet
  Lead,           // soft breathy lead with delayed vibrato
  Bubble,         // a rising "bloop"
  Kick,
  Snare,
  Rim,   // cross-stick click
  Snap,  // finger snap
  Clap,
  Shaker,
  Brush,  // brushed snare swish
};

struct Track {
  std::string name = {};
  Voice voice = Voice::ElectricPiano;
  std::vector<Note> notes = {};
  float gain = 0.5f;
  float pan = 0.0f;         // -1 left .. 1 right
  float reverb = 0.2f;      // send level
  float delay = 0.0f;       // send level
  float brightness = 0.5f;  // 0 dark .. 1 bright, each voice reads it its own way
  double swing = 0.0;       // delays off-beat eighths by this fraction of an eighth
  double humanise = 0.0;    // random timing spread in milliseconds (from the song's seed)
};

struct Song {
  std::string name;  // the file stem, e.g. "bg_snd"
  std::string mood;
  std::string key;  // for reports, e.g. "F major"
  double bpm = 100;
  int beatsPerBar = 4;
  int bars = 8;
  std::uint32_t seed = 1;
  // The file begins this many beats before the first bar, so the seam of the loop falls in the
  // quiet end of a bar instead of on the downbeat (and the first start opens with a breath).
  double leadIn = 0.25;
  std::vector<Track> tracks;

  float reverbRoom = 0.82f;     // 0..1, longer tail when higher
  float reverbDamping = 0.45f;  // 0..1, darker tail when higher
  float reverbReturn = 0.35f;
  double delayBeats = 0.75;  // dotted eighth by default
  float delayFeedback = 0.3f;

  double beats() const { return static_cast<double>(bars) * beatsPerBar; }
  double seconds() const { return beats() * 60.0 / bpm; }
};

// The loop length in frames at `rate`. Throws std::invalid_argument when the song's whole bars
// are not a whole number of frames at that rate: then the loop could not repeat exactly.
std::int64_t loopFrames(const Song& song, int rate);

}  // namespace music
