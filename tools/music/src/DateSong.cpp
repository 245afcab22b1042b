#include <algorithm>

#include "music/Arrange.hpp"
#include "music/Phrase.hpp"
#include "music/Songs.hpp"

namespace music {

namespace {

struct Bar {
  const char* chord[4];   // low to high
  const char* second[4];  // the chord of the bar's second half, when it changes
  const char* root;
  const char* fifth;
  const char* secondRoot;
};

constexpr Bar kBars[8] = {
    {{"Ab3", "C4", "Eb4", "F4"}, {}, "Db2", "Ab2", nullptr},
    {{"Db4", "F4", "Ab4", "Bb4"}, {}, "Bb1", "F2", nullptr},
    {{"Bb3", "Db4", "F4", "Ab4"}, {}, "Gb2", "Db3", nullptr},
    {{"Gb3", "Bb3", "Db4", "Eb4"}, {"Gb3", "C4", "F4", "Bb4"}, "Ab1", "Eb2", "Ab1"},
    {{"Ab3", "C4", "Eb4", "G4"}, {"Ab3", "B3", "D4", "F4"}, "F2", "C3", "Bb1"},
    {{"Gb3", "Bb3", "Db4", "F4"}, {}, "Eb2", "Bb2", nullptr},
    {{"Bb3", "Db4", "F4", "Ab4"}, {"A3", "Db4", "Eb4", "Gb4"}, "Gb2", "Db3", "Gb2"},
    {{"Gb3", "Bb3", "Db4", "F4"}, {"Gb3", "C4", "F4", "Bb4"}, "Ab1", "Eb2", "Ab1"},
};

constexpr const char* kTune =
    "r/3 Ab4/2 Bb4/1 C5/6 | Db5/3 C5/2 Ab4/1 F4/6 | r/3 F4/2 Gb4/1 Ab4/3 Bb4/3 | Db5/6 C5/6 | "
    "Eb5/3 C5/2 Ab4/1 F5/3 D5/3 | Db5/6 r/3 Bb4/2 Db5/1 | F5/3 Eb5/2 Db5/1 A4/3 Db5/3 | Bb4/4 C5/5 r/3";

// High vibraphone answers while the voice holds or rests.
constexpr const char* kAnswers =
    "r/12 | r/9 F5/1 Ab5/1 C6/1 | r/12 | r/8 F5/1 Bb5/1 C6/2 | r/12 | r/6 Gb5/1 Bb5/1 Db6/4 | r/12 | "
    "r/9 Eb5/1 F5/1 Ab5/1";

constexpr double kTriplet = 1.0 / 3.0;

std::string chordOf(const char* const notes[4]) {
  return std::string(notes[0]) + "+" + notes[1] + "+" + notes[2] + "+" + notes[3];
}

// The piano's broken chord over half a bar in triplets, rising and falling.
std::string arpeggio(const char* const n[4]) {
  return fill("A/1 B/1 C/1 D/1 C/1 B/1", {{"A", n[0]}, {"B", n[1]}, {"C", n[2]}, {"D", n[3]}});
}

}  // namespace

// Romantic and slow: an evening in D flat at 70 beats a minute with a lilting triplet feel.
// Electric piano arpeggios held by the pedal, a warm string pad, a soft bass, brushes, and
// a breathy lead singing over ninths and a borrowed minor chord before the turn home.
Song dateSong() {
  Song song;
  song.name = "Date_snd";
  song.mood = "an evening date: romantic, slower, richer";
  song.key = "D-flat major";
  song.bpm = 70;
  song.bars = 8;
  song.seed = 0x44617465;
  song.reverbRoom = 0.88f;
  song.reverbDamping = 0.55f;
  song.reverbReturn = 0.42f;
  song.delayBeats = 2.0 / 3.0;
  song.delayFeedback = 0.3f;

  Track piano{.name = "piano",
              .voice = Voice::ElectricPiano,
              .gain = 0.18f,
              .pan = -0.15f,
              .reverb = 0.35f,
              .brightness = 0.55f,
              .humanise = 5};
  Track strings{.name = "strings",
                .voice = Voice::Pad,
                .gain = 0.16f,
                .pan = 0.1f,
                .reverb = 0.55f,
                .brightness = 0.35f};
  Track bass{.name = "bass",
             .voice = Voice::Bass,
             .gain = 0.36f,
             .reverb = 0.05f,
             .brightness = 0.25f,
             .humanise = 4};
  Track voice{.name = "voice",
              .voice = Voice::Lead,
              .gain = 0.3f,
              .pan = 0.12f,
              .reverb = 0.42f,
              .delay = 0.16f,
              .brightness = 0.55f,
              .humanise = 6};
  Track chimes{.name = "chimes",
               .voice = Voice::Vibes,
               .gain = 0.16f,
               .pan = 0.4f,
               .reverb = 0.5f,
               .delay = 0.25f,
               .brightness = 0.5f,
               .humanise = 4};
  Track kick{.name = "kick", .voice = Voice::Kick, .gain = 0.38f, .reverb = 0.03f, .brightness = 0.2f};
  Track brush{.name = "brush",
              .voice = Voice::Brush,
              .gain = 0.36f,
              .pan = 0.3f,
              .reverb = 0.3f,
              .brightness = 0.3f,
              .humanise = 5};

  for (int b = 0; b < 8; ++b) {
    const Bar& bar = kBars[b];
    const double at = b * 4.0;
    const bool changes = bar.second[0] != nullptr;
    const char* const* later = changes ? bar.second : bar.chord;
    append(piano.notes, phrase(arpeggio(bar.chord) + " " + arpeggio(later), at, kTriplet, 0.6f));
    const std::string first = chordOf(bar.chord);
    if (changes) {
      append(strings.notes,
             phrase(fill("X/6_ Y/6_", {{"X", first}, {"Y", chordOf(bar.second)}}), at, kTriplet, 0.6f));
      append(bass.notes,
             phrase(fill("R/5 F/1? S/6", {{"R", bar.root}, {"F", bar.fifth}, {"S", bar.secondRoot}}), at,
                    kTriplet, 0.75f));
    } else {
      append(strings.notes, phrase(fill("X/12_", {{"X", first}}), at, kTriplet, 0.6f));
      append(bass.notes,
             phrase(fill("R/7 F/3 R/2?", {{"R", bar.root}, {"F", bar.fifth}}), at, kTriplet, 0.75f));
    }
    append(kick.notes, steps("x.....-.....", at, kTriplet));
    append(brush.notes, steps("...x.-...x.-", at, kTriplet));
  }
  // The sustain pedal: every arpeggio note rings on for two beats.
  for (Note& note : piano.notes) note.length = std::max(note.length, 2.0);
  voice.notes = phrase(kTune, 0.0, kTriplet, 0.75f);
  chimes.notes = phrase(kAnswers, 0.0, kTriplet, 0.55f);

  song.tracks = {piano, strings, bass, voice, chimes, kick, brush};
  return song;
}

}  // namespace music
