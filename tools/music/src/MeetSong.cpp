/*
 * Builds a sixteen-bar song as data: chord and bass tables, two melody strings and seven tracks,
 * with no audio made here. meetSong writes guitar, bass and percussion bar by bar from kBars, each
 * bar 4 beats after the last, then lays the melody over the form in two 32-beat halves. The
 * pitched bar patterns hold placeholder letters that fill swaps for note names before phrase
 * parses them. The tracks are copied into the song at the end, so their notes must be complete by
 * then.
 */
#include "music/Arrange.hpp"
#include "music/Phrase.hpp"
#include "music/Songs.hpp"

namespace music {

namespace {

struct Bar {
  // Pitches joined by plus signs, the form readToken splits: B3+D4 with a length becomes two notes
  // that start together.
  const char* chord;
  const char* second;  // a second chord for the bar's second half, or none
  const char* root;
  const char* fifth;
};

// Pitches run from low to high within each chord. A misspelt name still compiles; it throws from
// pitch when the song is built.
constexpr const char* kGmaj9 = "B3+D4+F#4+A4";
constexpr const char* kAm7 = "G3+C4+E4+A4";
constexpr const char* kD9 = "C4+E4+F#4+A4";
constexpr const char* kD7sus = "C4+D4+G4";
constexpr const char* kBm7 = "A3+D4+F#4";
constexpr const char* kE7b9 = "G#3+D4+F4";
constexpr const char* kG7 = "F3+B3+D4";
constexpr const char* kCmaj7 = "B3+E4+G4";
constexpr const char* kCm6 = "A3+Eb4+G4";
constexpr const char* kE7 = "G#3+B3+D4";

constexpr Bar kBars[16] = {
    {kGmaj9, nullptr, "G2", "D2"}, {kGmaj9, nullptr, "G2", "D2"}, {kAm7, nullptr, "A2", "E2"},
    {kD9, nullptr, "D2", "A1"},    {kBm7, nullptr, "B1", "F#2"},  {kE7b9, nullptr, "E2", "B1"},
    {kAm7, nullptr, "A1", "E2"},   {kD7sus, kD9, "D2", "A1"},     {kGmaj9, nullptr, "G2", "D2"},
    {kG7, nullptr, "G2", "D2"},    {kCmaj7, nullptr, "C2", "G2"}, {kCm6, nullptr, "C2", "G2"},
    {kBm7, nullptr, "B1", "F#2"},  {kE7, nullptr, "E2", "B1"},    {kAm7, nullptr, "A1", "E2"},
    {kD9, nullptr, "D2", "A1"},
};

// Lengths count sixteenths, as phrase gets a unit of 0.25 beat. Each bar must add up to 16: the
// first is 4 + 2 + 2 + 4 + 2 + 2. Bar lines are skipped unread, so a short or long bar shifts
// everything after it without an error.
constexpr const char* kTuneA =
    "r/4 B4/2. C5/2. D5/4 F#5/2 E5/2 | D5/6 r/2 B4/2 C#5/2 D5/4 | E5/3 D5/1 C5/4 r/2 A4/2 B4/2 C5/2 | "
    "F#5/6 E5/2 D5/4 r/4 | r/2 D5/2 F#5/2 A5/4 G5/2 F#5/2 D5/2 | G#5/4 F5/2 E5/2 D5/4 B4/4 | "
    "C5/3 B4/1 A4/2 C5/2 E5/4 G5/4 | F#5/8 r/4 D5/2 E5/2";
constexpr const char* kTuneB =
    "F#5/4 D5/2 B4/2 r/2 G4/2 A4/2 B4/2 | D5/4 F5/4 r/2 E5/2 D5/2 B4/2 | E5/6 G5/2 B5/4 A5/2 G5/2 | "
    "A5/4 G5/2 Eb5/2 C5/4 r/4 | r/2 B4/2 D5/2 F#5/2 A5/4 F#5/4 | G#5/3 A5/1 G#5/2 E5/2 D5/4 B4/4 | "
    "C5/4 E5/4 A5/4 G5/2 E5/2 | F#5/4 E5/2 D5/2 C5/4 A4/2 F#4/2";

// A guitar strums: each string of a chord a few milliseconds after the one below it.
void strum(std::vector<Note>& notes, double beatsPerString) {
  for (std::size_t i = 1; i < notes.size(); ++i) {
    if (notes[i].beat >= notes[i - 1].beat - 1e-9 && notes[i].beat - notes[i - 1].beat < beatsPerString * 8 &&
        notes[i].pitch > notes[i - 1].pitch) {
      notes[i].beat = notes[i - 1].beat + beatsPerString;
    }
  }
}

}  // namespace

// Light and curious: a café bossa in G. Nylon-string strums on the clave, a cross-stick, a
// shaker, a walking root-and-fifth bass, and a vibraphone that wanders with lydian and
// chromatic turns; a breathy flute joins it the second time round.
Song meetSong() {
  Song song;
  song.name = "Meet_snd";
  song.mood = "a first encounter: light, curious, a street cafe";
  song.key = "G major";
  // At 44100 Hz a beat is 60 * 44100 / 126 = 21000 frames, so the loop passes the whole-number
  // check in loopFrames.
  song.bpm = 126;
  song.bars = 16;
  song.seed = 0x4d656574;
  song.reverbRoom = 0.7f;
  song.reverbDamping = 0.5f;
  song.reverbReturn = 0.28f;
  // Three sixteenths: 0.75 * 60 / 126 is about 0.357 seconds between echoes.
  song.delayBeats = 0.75;
  song.delayFeedback = 0.25f;

  Track guitar{.name = "guitar",
               .voice = Voice::Pluck,
               .gain = 0.5f,
               .pan = -0.25f,
               .reverb = 0.18f,
               .brightness = 0.45f,
               .humanise = 4};
  Track bass{.name = "bass",
             .voice = Voice::Bass,
             .gain = 0.36f,
             .reverb = 0.03f,
             .brightness = 0.35f,
             .humanise = 3};
  Track vibes{.name = "vibes",
              .voice = Voice::Vibes,
              .gain = 0.3f,
              .pan = 0.25f,
              .reverb = 0.28f,
              .delay = 0.14f,
              .brightness = 0.45f,
              .humanise = 3};
  Track flute{.name = "flute",
              .voice = Voice::Lead,
              .gain = 0.15f,
              .pan = -0.1f,
              .reverb = 0.35f,
              .delay = 0.1f,
              .brightness = 0.2f,
              .humanise = 5};
  Track kick{.name = "kick", .voice = Voice::Kick, .gain = 0.4f, .reverb = 0.02f, .brightness = 0.3f};
  Track rim{.name = "rim", .voice = Voice::Rim, .gain = 0.5f, .pan = 0.35f, .reverb = 0.2f, .humanise = 3};
  Track shaker{.name = "shaker",
               .voice = Voice::Shaker,
               .gain = 0.3f,
               .pan = -0.45f,
               .reverb = 0.1f,
               .brightness = 0.35f,
               .humanise = 3};

  // Note positions are in beats, so the time is converted with the tempo: 0.0252 beats at 126 BPM.
  const double beatsPerString = 0.012 * song.bpm / 60.0;  // 12 ms
  for (int b = 0; b < 16; ++b) {
    const Bar& bar = kBars[b];
    const double at = b * 4.0;
    // True for b = 0, 2, 4 and so on, the first, third and fifth bars as a listener counts them.
    // Guitar and rim use it to alternate the halves of a two-bar pattern.
    const bool odd = b % 2 == 0;
    std::vector<Note> strums;
    if (bar.second) {
      // 3 + 3 + 2 units of X, then 2 + 2 + 4 of Y: the second chord enters at unit 8, exactly half
      // of the bar.
      strums =
          phrase(fill("X/3. X/3. X/2. Y/2. Y/2. Y/4", {{"X", bar.chord}, {"Y", bar.second}}), at, 0.25, 0.7f);
    } else {
      // Both patterns total 16 units. The first strikes at units 0, 3, 6, 10 and 12, the other at
      // 2, 6, 8 and 12.
      strums = phrase(fill(odd ? "X/3. X/3. X/4 X/2. X/4" : "r/2 X/4. X/2. X/4 X/4.", {{"X", bar.chord}}), at,
                      0.25, 0.7f);
    }
    strum(strums, beatsPerString);
    append(guitar.notes, strums);
    append(bass.notes,
           phrase(fill("R/6 F/2. F/6 R/2?", {{"R", bar.root}, {"F", bar.fifth}}), at, 0.25, 0.8f));
    append(kick.notes, steps("x.......o.......", at));
    append(rim.notes, steps(odd ? "x.....x.....x..." : "....x.....x.....", at));
    append(shaker.notes, steps("o-x-o-x-o-x-o-xo", at));
  }
  vibes.notes = phrase(kTuneA, 0.0, 0.25, 0.75f);
  append(vibes.notes, phrase(kTuneB, 32.0, 0.25, 0.75f));
  // The flute plays the same notes as the vibraphone's second half, but its track has its own
  // timing stream, so the two do not start in perfect step.
  flute.notes = phrase(kTuneB, 32.0, 0.25, 0.7f);

  // The order is audible: addTrack seeds its random streams from the track's index, so moving a
  // track changes its timing and noise.
  song.tracks = {guitar, bass, vibes, flute, kick, rim, shaker};
  return song;
}

}  // namespace music
