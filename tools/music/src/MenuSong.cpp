/*
 * Builds a twelve-bar song as note data, in three groups of four bars. menuSong walks kBars and
 * writes chords, pad, bass and percussion for each bar at beat b * 4, while the melody is parsed
 * once for the whole form. Some tracks carry a swing value, which the renderer applies later; the
 * positions stored here stay on the straight grid.
 */
#include "music/Arrange.hpp"
#include "music/Phrase.hpp"
#include "music/Songs.hpp"

namespace music {

namespace {

// One bar of the menu tune: the electric piano's chord (a second chord for the bar's second
// half when `second` is set), the bass root, fifth and the note that leads into the next bar.
struct Bar {
  const char* chord;
  const char* second;
  const char* root;
  const char* fifth;
  // A semitone from the root of the following bar, so it must change when that root does: C#2
  // leads up to D2, and B1 in the eighth bar leads down to Bb1. The last row's E2 leads to the F2
  // of the first, which joins the loop.
  const char* lead;
};

constexpr const char* kF69 = "A3+C4+D4+G4";
constexpr const char* kDm11 = "F3+A3+C4+G4";
constexpr const char* kGm11 = "Bb3+C4+D4+F4";
constexpr const char* kC9sus = "Bb3+D4+F4+G4";
constexpr const char* kC13 = "Bb3+D4+E4+A4";
constexpr const char* kBbmaj9 = "D4+F4+A4+C5";
constexpr const char* kAm7 = "G3+A3+C4+E4";

// The loop in menuSong and song.bars both count these 12 rows. Each group of four ends on kC9sus
// moving to kC13.
constexpr Bar kBars[12] = {
    {kF69, nullptr, "F2", "C3", "C#2"},     {kDm11, nullptr, "D2", "A2", "F#2"},
    {kGm11, nullptr, "G2", "D3", "B1"},     {kC9sus, kC13, "C2", "G2", "E2"},
    {kF69, nullptr, "F2", "C3", "C#2"},     {kDm11, nullptr, "D2", "A2", "F#2"},
    {kGm11, nullptr, "G2", "D3", "B1"},     {kC9sus, kC13, "C2", "G2", "B1"},
    {kBbmaj9, nullptr, "Bb1", "F2", "G#1"}, {kAm7, nullptr, "A1", "E2", "F#2"},
    {kGm11, nullptr, "G2", "D3", "B1"},     {kC9sus, kC13, "C2", "G2", "E2"},
};

// Twelve bars of 16 sixteenths, 48 beats in all. The break in the literals after every fourth bar
// follows the groups in kBars, but phrase sees one string.
constexpr const char* kMelody =
    "r/2 C5/2 D5/2 F5/6 E5/2 C5/2 | D5/4 r/2 A4/2 C5/2 D5/2 E5/4 | F5/3 G5/1 F5/2 D5/2 Bb4/4 r/4 | "
    "A4/2 G4/2 A4/2 C5/4 r/4 G#4/2 | "
    "A4/4 C5/2 F5/2 A5/6 G5/2 | F5/2 E5/2 D5/4 C5/2 A4/2 C5/4 | D5/3 F5/1 D5/2 Bb4/2 G4/2 A4/2 Bb4/4 | "
    "C5/8 r/4 E5/2 F5/2 | "
    "G5/4 F5/2 D5/2 F5/4 A5/4 | G5/2 E5/2 C5/4 r/2 E5/2 D5/2 C5/2 | D5/4 Bb4/2 A4/2 Bb4/2 D5/2 F5/4 | "
    "E5/6 D5/2 C5/4 r/4";

}  // namespace

// Warm and flirty: a neo-soul turn in F with a swung electric piano, round bass, finger snaps
// on two and four, and a vibraphone tune that keeps asking to play.
Song menuSong() {
  Song song;
  song.name = "bg_snd";
  song.mood = "the menu: warm, flirty, mid-tempo, inviting";
  song.key = "F major";
  // One beat is 60 * 44100 / 98 = 27000 frames at 44100 Hz, so the loop has a whole number of
  // frames at that rate.
  song.bpm = 98;
  song.bars = 12;
  song.seed = 0x62675f73;
  song.reverbRoom = 0.8f;
  song.reverbDamping = 0.5f;
  song.reverbReturn = 0.32f;
  song.delayBeats = 0.75;
  song.delayFeedback = 0.28f;

  // A swing of 0.18 delays off-beat eighths by 0.5 * 0.18 = 0.09 beat, about 55 ms at this tempo.
  // Bass, tune and shaker use the same value so that they stay together on those beats.
  Track keys{.name = "keys",
             .voice = Voice::ElectricPiano,
             .gain = 0.22f,
             .pan = -0.2f,
             .reverb = 0.25f,
             .brightness = 0.55f,
             .swing = 0.18,
             .humanise = 4};
  Track pad{
      .name = "pad", .voice = Voice::Pad, .gain = 0.12f, .pan = 0.15f, .reverb = 0.5f, .brightness = 0.3f};
  Track bass{.name = "bass",
             .voice = Voice::Bass,
             .gain = 0.38f,
             .reverb = 0.03f,
             .brightness = 0.4f,
             .swing = 0.18,
             .humanise = 3};
  Track tune{.name = "tune",
             .voice = Voice::Vibes,
             .gain = 0.34f,
             .pan = 0.2f,
             .reverb = 0.3f,
             .delay = 0.16f,
             .swing = 0.18,
             .humanise = 3};
  Track kick{.name = "kick", .voice = Voice::Kick, .gain = 0.55f, .reverb = 0.02f};
  Track snap{.name = "snap",
             .voice = Voice::Snap,
             .gain = 0.2f,
             .pan = 0.3f,
             .reverb = 0.3f,
             .brightness = 0.4f,
             .humanise = 3};
  Track shaker{.name = "shaker",
               .voice = Voice::Shaker,
               .gain = 0.45f,
               .pan = -0.4f,
               .reverb = 0.12f,
               .brightness = 0.3f,
               .swing = 0.18,
               .humanise = 2};

  for (int b = 0; b < 12; ++b) {
    const Bar& bar = kBars[b];
    const double at = b * 4.0;
    if (bar.second) {
      // 5 + 1 + 2 units, then Y for 8: the second chord lands on the bar's middle, where the pad
      // changes too.
      append(keys.notes,
             phrase(fill("X/5 r/1 X/2. Y/8", {{"X", bar.chord}, {"Y", bar.second}}), at, 0.25, 0.7f));
      // The underscore sets the gate to 1.0, so a pad chord is held until the next one starts and
      // its release overlaps the new attack.
      append(pad.notes, phrase(fill("X/8_ Y/8_", {{"X", bar.chord}, {"Y", bar.second}}), at, 0.25, 0.6f));
    } else {
      append(keys.notes, phrase(fill("X/5 r/1 X/3. r/1 X/6", {{"X", bar.chord}}), at, 0.25, 0.7f));
      append(pad.notes, phrase(fill("X/16_", {{"X", bar.chord}}), at, 0.25, 0.6f));
    }
    // The leading note takes the last 2 of 16 units, at beat 3.5 of the bar. Its question mark
    // scales the velocity to 0.8 * 0.6 = 0.48, which keeps it below the root it leads to.
    append(bass.notes,
           phrase(fill("R/5 r/1 R/2. F/4 r/2 A/2?", {{"R", bar.root}, {"F", bar.fifth}, {"A", bar.lead}}), at,
                  0.25, 0.8f));
    // True for bars 3, 7 and 11, counted from 0: the last of each group of four.
    const bool turnaround = b % 4 == 3;
    // Bar 11 is a turnaround as well, so it has to be tested first to get its own, busier ending
    // before the loop restarts.
    append(kick.notes, steps(b == 11      ? "X.........x.o.x."
                             : turnaround ? "X.........x...o."
                                          : "X.........x.....",
                             at));
    append(snap.notes, steps("....X.......X...", at));
    append(shaker.notes, steps("-.o.-.o.-.o.-.o.", at));
  }
  tune.notes = phrase(kMelody, 0.0, 0.25, 0.75f);

  song.tracks = {keys, pad, bass, tune, kick, snap, shaker};
  return song;
}

}  // namespace music
