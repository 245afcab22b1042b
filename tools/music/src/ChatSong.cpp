/*
 * Builds the sixteen-bar chat loop as data: mix settings, eight tracks and their notes. A loop
 * over the bars fills the accompaniment from a four-bar chord table, using text patterns whose
 * placeholders take that bar's notes. The tune is written out whole and parsed once. Tracks are
 * gathered into the song last, because that step copies them and later changes to the local ones
 * would be lost.
 */
#include "music/Arrange.hpp"
#include "music/Phrase.hpp"
#include "music/Rng.hpp"
#include "music/Songs.hpp"

namespace music {

namespace {

struct Bar {
  const char* low[4];  // the marimba's broken chord, low to high
  const char* stab;    // the pluck's off-beat chord
  const char* root;
  const char* fifth;
  const char* octave;
  const char* sparkle[3];  // high chord tones for the bubbles
};

// One row per bar, gone through four times in the sixteen bars. The loop's b % 4 relies on there
// being exactly four rows.
constexpr Bar kBars[4] = {
    {{"G3", "B3", "D4", "A4"}, "B4+D5+G5", "G2", "D3", "G3", {"B5", "D6", "G6"}},
    {{"A3", "C#4", "E4", "G4"}, "C#5+E5+G5", "A2", "E3", "A3", {"C#6", "E6", "A5"}},
    {{"F#3", "A3", "C#4", "E4"}, "C#5+E5+A5", "F#2", "C#3", "F#3", {"A5", "C#6", "E6"}},
    {{"B3", "D4", "F#4", "A4"}, "B4+D5+A5", "B1", "F#2", "B2", {"D6", "F#5", "A5"}},
};

// Lengths are in sixteenths, so the numbers in each bar must add up to 16; a bar that doesn't
// would shift all that follow against the chords. Bars 13 to 15 repeat bars 1 to 3, and the last
// bar differs to lead back to the start.
constexpr const char* kTune =
    "D5/2 r/2 B4/2 D5/2 E5/2. r/2 F#5/4 | E5/2 C#5/2 A4/2 r/2 C#5/2 E5/2 A5/4 | "
    "A5/2 r/1 F#5/1 E5/2 C#5/2 E5/4 r/2 F#5/2 | D5/6 r/2 B4/2 C#5/2 D5/2 E5/2 | "
    "F#5/2 r/2 D5/2 F#5/2 G5/2. r/2 A5/4 | G5/2 E5/2 C#5/2 r/2 E5/2 G5/2 F#5/2 E5/2 | "
    "C#5/4 E5/2 F#5/2 A5/4 G#5/2 A5/2 | B5/6 A5/2 F#5/4 r/4 | "
    "B4/1. B4/1. D5/2. r/2 B4/1. B4/1. D5/2. r/2 G5/4 | C#5/1. C#5/1. E5/2. r/2 C#5/1. C#5/1. E5/2. r/2 A5/4 "
    "| "
    "F#5/2 E5/2 C#5/2 A4/2 C#5/2 E5/2 F#5/2 A5/2 | G5/4 F#5/4 E5/4 D5/2 C#5/2 | "
    "D5/2 r/2 B4/2 D5/2 E5/2. r/2 F#5/4 | E5/2 C#5/2 A4/2 r/2 C#5/2 E5/2 A5/4 | "
    "A5/2 r/1 F#5/1 E5/2 C#5/2 E5/4 r/2 F#5/2 | B4/8 r/4 C#5/2 r/2";

}  // namespace

// Playful and bubbly: a bouncy turn in D (IV-V7-iii-vi) for messaging. Marimba broken chords,
// plucked off-beat stabs, a hopping octave bass, claps, a shaker, a plucked tune with echoes,
// and little rising bloops like messages popping in.
Song chatSong() {
  Song song;
  song.name = "Chat_snd";
  song.mood = "messaging: playful, bubbly, pluck-like";
  song.key = "D major";
  song.bpm = 120;
  song.bars = 16;
  song.seed = 0x43686174;
  song.reverbRoom = 0.72f;
  song.reverbDamping = 0.45f;
  song.reverbReturn = 0.28f;
  song.delayBeats = 0.75;
  song.delayFeedback = 0.32f;

  Track marimba{.name = "marimba",
                .voice = Voice::Marimba,
                .gain = 0.34f,
                .pan = -0.3f,
                .reverb = 0.2f,
                .brightness = 0.5f,
                .humanise = 3};
  Track stabs{.name = "stabs",
              .voice = Voice::Pluck,
              .gain = 0.45f,
              .pan = 0.3f,
              .reverb = 0.2f,
              .delay = 0.05f,
              .brightness = 0.45f,
              .humanise = 3};
  Track bass{.name = "bass",
             .voice = Voice::Bass,
             .gain = 0.36f,
             .reverb = 0.02f,
             .brightness = 0.45f,
             .humanise = 2};
  Track tune{.name = "tune",
             .voice = Voice::Pluck,
             .gain = 1.5f,
             .pan = 0.05f,
             .reverb = 0.22f,
             .delay = 0.22f,
             .brightness = 0.7f,
             .humanise = 3};
  Track bubbles{.name = "bubbles", .voice = Voice::Bubble, .gain = 0.32f, .reverb = 0.35f, .delay = 0.2f};
  Track kick{.name = "kick", .voice = Voice::Kick, .gain = 0.4f, .reverb = 0.02f, .brightness = 0.4f};
  Track clap{.name = "clap", .voice = Voice::Clap, .gain = 0.4f, .pan = 0.1f, .reverb = 0.25f, .humanise = 2};
  Track shaker{.name = "shaker",
               .voice = Voice::Shaker,
               .gain = 0.3f,
               .pan = -0.45f,
               .reverb = 0.1f,
               .brightness = 0.4f,
               .humanise = 2};

  // Seeded from the song, so the bubbles fall in the same places on every run. Adding, removing or
  // reordering a draw changes the bubbles after it.
  Rng pops(song.seed);
  for (int b = 0; b < 16; ++b) {
    const Bar& bar = kBars[b % 4];
    const double at = b * 4.0;
    append(marimba.notes,
           phrase(fill("A/2. C/2. B/2. D/2. C/2. B/2. D/2. C/2.",
                       {{"A", bar.low[0]}, {"B", bar.low[1]}, {"C", bar.low[2]}, {"D", bar.low[3]}}),
                  at, 0.25, 0.7f));
    // Each stab follows a rest of two sixteenths, which puts the chords on the second half of
    // every beat, between the kicks and claps.
    append(stabs.notes,
           phrase(fill("r/2 X/2. r/2 X/2. r/2 X/2. r/2 X/2.", {{"X", bar.stab}}), at, 0.25, 0.6f));
    append(bass.notes, phrase(fill("R/3. R/1? r/2 O/2. r/2 R/2. F/2. O/2.",
                                   {{"R", bar.root}, {"F", bar.fifth}, {"O", bar.octave}}),
                              at, 0.25, 0.8f));
    // Odd values of b add a half-strength kick on step 14, which is beat 3.5 of the bar counted
    // from 0, as a push into the next bar.
    append(kick.notes, steps(b % 2 == 1 ? "X.......X.....o." : "X.......X.......", at));
    append(clap.notes, steps("....x.......x...", at));
    append(shaker.notes, steps("x-o-x-o-x-o-x-o-", at));

    // A message or two pops in on an off-beat sixteenth; more of them in the busy third phrase.
    const int count = b >= 8 && b < 12 ? 3 : 1;
    for (int k = 0; k < count; ++k) {
      // Picks one of the odd sixteenths from 1 to 15: a draw of 0.4 gives 1 + 2 * 3 = 7, or 1.75
      // beats into the bar. The draw must stay below 1, or the bubble would land in the next bar,
      // and the draw below would index past the three sparkle notes.
      const double step = 1 + 2 * static_cast<int>(pops.uniform() * 8);
      const int tone = pitch(bar.sparkle[static_cast<int>(pops.uniform() * 3)]);
      // Braces fix the order of evaluation, so the velocity is drawn before the pan.
      bubbles.notes.push_back(
          {at + step * 0.25, 0.2, tone, 0.5f + 0.3f * pops.uniform(), pops.bipolar() * 0.6f});
    }
  }
  tune.notes = phrase(kTune, 0.0, 0.25, 0.75f);

  song.tracks = {marimba, stabs, bass, tune, bubbles, kick, clap, shaker};
  return song;
}

}  // namespace music
