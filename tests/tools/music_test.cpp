/*
 * Checks the music tools: the rendered game loops, a small hand-made song, the limiter and the
 * text notation. The GameLoop tests run for song indices 0 to 3 and share one cached render per
 * song, while the later tests build their own input. Sound is treated as circular throughout, so
 * windows and shifts that pass the last frame carry on at the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "music/Analysis.hpp"
#include "music/Arrange.hpp"
#include "music/Limiter.hpp"
#include "music/Phrase.hpp"
#include "music/Renderer.hpp"
#include "music/Songs.hpp"
#include "music/Wav.hpp"
#include "platform/audio/MixerSoundDevice.hpp"
#include "platform/audio/SoundFileInfo.hpp"
#include "platform/time/Clock.hpp"

namespace {

constexpr int kRate = 22050;

// The floor of 1e-9 turns silence into -180 dB instead of minus infinity, so level differences
// stay finite.
double toDb(double x) {
  return 20.0 * std::log10(std::max(x, 1e-9));
}

// Both channels go into one mean, hence the division by twice the count, which must not be zero.
double windowRms(const music::StereoBuffer& b, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = (from + i) % b.frames();
    sum += b.left[at] * b.left[at] + b.right[at] * b.right[at];
  }
  return std::sqrt(sum / (2.0 * static_cast<double>(count)));
}

// The level step from the 50 ms before `frame` to the 50 ms after it, in dB.
double levelStep(const music::StereoBuffer& b, std::size_t frame) {
  const std::size_t w = static_cast<std::size_t>(0.05 * b.rate);
  // Adding frames() before taking w away keeps the unsigned index from going below zero. At 22,050
  // Hz w is 1,102, so frame 0 compares the loop's last 1,102 frames with its first 1,102.
  return std::abs(toDb(windowRms(b, frame + b.frames() - w, w)) - toDb(windowRms(b, frame, w)));
}

// The four loops, rendered once for the whole suite.
class GameLoop : public ::testing::TestWithParam<int> {
 protected:
  static const music::Song& song() {
    static const std::vector<music::Song> songs = music::allSongs();
    return songs.at(static_cast<std::size_t>(GetParam()));
  }
  static const music::StereoBuffer& loop() {
    // Adding to a std::map leaves references to its other elements valid, so a loop handed out
    // earlier survives the rendering of the next.
    static std::map<int, music::StereoBuffer> rendered;
    auto found = rendered.find(GetParam());
    if (found == rendered.end()) found = rendered.emplace(GetParam(), music::render(song(), kRate)).first;
    return found->second;
  }
};

TEST_P(GameLoop, LastsWholeBarsBetweenTwentyAndFortySeconds) {
  const music::Song& s = song();
  const double seconds = s.beats() * 60.0 / s.bpm;
  EXPECT_GE(seconds, 20.0);
  EXPECT_LE(seconds, 40.0);
  EXPECT_EQ(static_cast<double>(loop().frames()), seconds * kRate);
  // The bars also fit the CD rate exactly, should the game ever want it.
  EXPECT_EQ(music::loopFrames(s, 44100), 2 * music::loopFrames(s, kRate));
  for (const music::Track& track : s.tracks) {
    for (const music::Note& note : track.notes) {
      // Only a note's start has to lie inside the loop; its sound may ring past the end and come
      // round.
      EXPECT_GE(note.beat, 0.0) << track.name;
      EXPECT_LT(note.beat, s.beats()) << track.name;
    }
  }
}

TEST_P(GameLoop, PeaksAtMinusThreeDecibelsWithoutOffsetOrHarshTop) {
  const music::LoopStats stats = music::analyse(loop());
  EXPECT_NEAR(stats.peakDbfs, -3.0, 0.05);
  EXPECT_GT(stats.rmsDbfs, -24.0) << "too quiet";
  EXPECT_LT(stats.rmsDbfs, -10.0) << "squashed";
  EXPECT_LT(stats.dcOffset, 1e-3);
  EXPECT_LT(stats.bandShare[3], 0.02) << "too much energy above 5 kHz";
  // As the messages tell, band 3 is the share above 5 kHz, so band 2 covers 2 to 5 kHz and the sum
  // is all that lies above 2 kHz.
  EXPECT_LT(stats.bandShare[2] + stats.bandShare[3], 0.10) << "too much energy above 2 kHz";
  EXPECT_GT(stats.bandShare[1], 0.25) << "the tune and chords are buried under the bass";
  EXPECT_GT(stats.stereoCorrelation, 0.5) << "phasey stereo";
}

TEST_P(GameLoop, WrapsAroundWithoutAClick) {
  const music::StereoBuffer& b = loop();
  const music::LoopStats stats = music::analyse(b);
  EXPECT_LE(stats.seamJump, stats.typicalJump) << music::describe(stats);

  // The level across the seam changes no more than it does across the loop's own bar lines.
  const music::Song& s = song();
  const std::size_t barFrames = b.frames() / static_cast<std::size_t>(s.bars);
  double insideWorst = 0;
  for (int bar = 1; bar < s.bars; ++bar) insideWorst = std::max(insideWorst, levelStep(b, bar * barFrames));
  // The limit is the larger of 3 dB and the worst inner bar line plus 1 dB: a worst step of 4.5 dB
  // allows 5.5 at the seam, a worst step of 1 dB allows 3.
  EXPECT_LE(levelStep(b, 0), std::max(3.0, insideWorst + 1.0)) << music::describe(stats);
}

TEST_P(GameLoop, RendersTheSameSamplesEveryTime) {
  // Renders afresh instead of using the cached loop, so anything that differs from one render to
  // the next, such as an unseeded random source, shows up as a mismatch.
  const music::StereoBuffer again = music::render(song(), kRate);
  EXPECT_TRUE(again.left == loop().left);
  EXPECT_TRUE(again.right == loop().right);
}

TEST_P(GameLoop, WavFileReportsItsLengthToTheSoundDevices) {
  platform::ManualClock clock;
  platform::MixerSoundDevice mixer(clock);
  // The song's index in the folder name keeps the songs apart when their tests run at the same
  // time.
  const auto dir =
      std::filesystem::temp_directory_path() / ("coravelle_music_test_" + std::to_string(GetParam()));
  std::filesystem::create_directories(dir);
  for (const int channels : {2, 1}) {
    const std::string path = (dir / (song().name + std::to_string(channels) + ".wav")).string();
    std::string error;
    ASSERT_TRUE(music::writeWav(path, loop(), channels, error)) << error;
    // A plain WAV header takes 44 bytes and each sample two: 108,000 frames would make 432,044
    // bytes in stereo and 216,044 in mono.
    EXPECT_EQ(std::filesystem::file_size(path),
              44 + loop().frames() * 2 * static_cast<std::size_t>(channels));
    const auto ms = platform::soundFileDurationMs(path, error);
    ASSERT_TRUE(ms.has_value()) << error;
    EXPECT_NEAR(*ms, song().seconds() * 1000.0, 1e-6);
    const platform::SoundLoad loaded = mixer.load(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_NEAR(loaded.sound->durationMs(), *ms, 1.0);
  }
  std::filesystem::remove_all(dir);
}

// Range leaves out its end, so a fifth song is tested only once the 4 is raised. The song names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Music, GameLoop, ::testing::Range(0, 4), [](const auto& info) {
  return music::allSongs().at(static_cast<std::size_t>(info.param)).name;
});

// A two-bar song with one held, echoed, reverberant note at `beat`.
music::Song oneNote(double beat) {
  music::Song song;
  song.name = "one_note";
  song.bpm = 120;
  song.bars = 2;
  music::Track lead{.name = "lead", .voice = music::Voice::Lead, .gain = 0.5f, .reverb = 0.5f, .delay = 0.4f};
  lead.notes.push_back({beat, 1.5, 69, 0.8f, 0.0f});
  music::Track pluck{.name = "pluck", .voice = music::Voice::Pluck, .gain = 0.5f, .reverb = 0.3f};
  // With the lead at beat 7 the pluck falls on beat 8, the full length of the two bars, so the
  // whole note has to wrap to beat 0.
  pluck.notes.push_back({beat + 1.0, 1.0, 57, 0.8f, 0.0f});
  song.tracks = {lead, pluck};
  return song;
}

TEST(MusicRenderer, MovingTheScoreOnlyRotatesTheLoop) {
  // A note that rings across the end of the loop comes round into its start, echoes and
  // reverb included: the loop with the note late is the loop with the note early, rotated.
  const music::StereoBuffer early = music::mix(oneNote(2.0), kRate);
  const music::StereoBuffer late = music::mix(oneNote(7.0), kRate);
  // Moving from beat 2 to beat 7 is 5 beats of 0.5 s at 120 bpm: 2.5 s, or 55,125 frames.
  const std::size_t shift = static_cast<std::size_t>(5 * 0.5 * kRate);
  float peak = 0, worst = 0;
  for (std::size_t i = 0; i < early.frames(); ++i) {
    const std::size_t j = (i + shift) % early.frames();
    peak = std::max(peak, std::abs(early.left[i]));
    worst =
        std::max({worst, std::abs(early.left[i] - late.left[j]), std::abs(early.right[i] - late.right[j])});
  }
  EXPECT_GT(peak, 0.01f);
  EXPECT_LT(worst, 1e-4f * peak);
  // The late lead lasts from beat 7 to 8.5, so the loop's first 50 ms must hold sound.
  EXPECT_GT(windowRms(late, 0, kRate / 20), 0.01 * peak) << "the ringing note did not come round";
}

TEST(MusicRenderer, RefusesBarsThatAreNotWholeFrames) {
  music::Song song = oneNote(0);
  song.bpm = 113;
  // At 113 bpm the eight beats would last about 93,663.7 frames, which is refused; at 98 bpm they
  // last exactly 108,000, or 54,000 a bar.
  EXPECT_THROW(music::loopFrames(song, kRate), std::invalid_argument);
  song.bpm = 98;
  EXPECT_EQ(music::loopFrames(song, kRate), 8 * 60 * kRate / 98);
}

TEST(MusicLimiter, HoldsPeaksAtTheCeilingAndLooksAheadAcrossTheSeam) {
  music::StereoBuffer b(kRate, kRate);
  for (std::size_t i = 0; i < b.frames(); ++i) b.left[i] = b.right[i] = 0.3f * std::sin(0.05f * i);
  b.left[0] = 1.2f;  // a spike on the first sample
  const double reduction = music::Limiter(0.7f, 1.5, 50.0).apply(b);
  // Bringing 1.2 down to 0.7 takes about 4.68 dB, given as a positive number.
  EXPECT_NEAR(reduction, 20 * std::log10(1.2 / 0.7), 0.01);
  for (std::size_t i = 0; i < b.frames(); ++i) ASSERT_LE(std::abs(b.left[i]), 0.7f + 1e-6f) << i;
  // The gain came down before the spike, that is at the end of the loop, and recovers after it.
  const std::size_t last = b.frames() - 1;
  // The right channel has no spike and stays near 0.3, so its last sample can drop below 0.7 of
  // its own value only if the left spike lowers both channels, and does so back across the seam.
  // The spike itself needs a gain of 0.7 / 1.2, about 0.583.
  EXPECT_LT(std::abs(b.right[last]), 0.7f * 0.3f * std::abs(std::sin(0.05f * last)));
  // Half a second after the spike the gain is back to 1.
  EXPECT_NEAR(b.right[kRate / 2], 0.3f * std::sin(0.05f * (kRate / 2)), 1e-4);
}

TEST(MusicNotation, ReadsNotesChordsRestsAndMarks) {
  EXPECT_EQ(music::pitch("C4"), 60);
  EXPECT_EQ(music::pitch("A4"), 69);
  EXPECT_EQ(music::pitch("Eb3"), 51);
  EXPECT_EQ(music::pitch("F#5"), 78);
  EXPECT_EQ(music::pitch("Bb1"), 34);
  // The octave goes with the letter: C4 is 60, and the flat takes it to 59.
  EXPECT_EQ(music::pitch("Cb4"), 59);

  // Lengths count steps of 0.25 beat. C4 takes 4 steps and the rest 2, so the chord starts at 8 +
  // 1 + 0.5 = 9.5; the bar line takes no time. A plain note sounds for 0.92 of its length, a
  // dotted one for 0.45 (0.5 becomes 0.225) and one with "_" for all of it. "!" raises the
  // velocity from 0.5 to 0.6 and "?" lowers it to 0.3.
  const auto notes = music::phrase("C4/4 r/2 | E4+G4/2.! A4/8_ B4/1?", 8.0, 0.25, 0.5f);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 8.0);
  EXPECT_NEAR(notes[0].length, 0.92, 1e-9);
  EXPECT_DOUBLE_EQ(notes[1].beat, 9.5);
  EXPECT_EQ(notes[2].pitch, 67);
  EXPECT_DOUBLE_EQ(notes[2].beat, 9.5);
  EXPECT_NEAR(notes[1].length, 0.225, 1e-9);
  EXPECT_FLOAT_EQ(notes[1].velocity, 0.6f);
  EXPECT_DOUBLE_EQ(notes[3].length, 2.0);
  EXPECT_FLOAT_EQ(notes[4].velocity, 0.3f);
  EXPECT_DOUBLE_EQ(music::phraseBeats("C4/4 r/2 | E4+G4/2.! A4/8_ B4/1?"), 4.25);

  // In turn: no length, an unknown letter, no octave, a zero length, an unknown mark, an empty
  // chord part and no pitch.
  for (const char* bad : {"C4", "H4/2", "C/2", "C4/0", "C4/2x", "C4+/2", "/2"}) {
    EXPECT_THROW(music::phrase(bad, 0), std::invalid_argument) << bad;
  }
}

TEST(MusicNotation, FillsPlaceholdersAndReadsDrumGrids) {
  // Each chord part is filled by itself and inserted text is not filled again: R gives "F2", whose
  // F stays. The rest and the length marks pass through.
  EXPECT_EQ(music::fill("R/4. X/2 r/2 F+R/4", {{"R", "F2"}, {"F", "C3"}, {"X", "A3+C4"}}),
            "F2/4. A3+C4/2 r/2 C3+F2/4");
  // The space takes no step, so the last x is step 7, at 4 + 7 x 0.5 = 7.5. The "-" is a hit too,
  // which makes four, and "o" plays at half the velocity.
  const auto hits = music::steps("X.o. -..x", 4.0, 0.5, 0.8f, 36);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_DOUBLE_EQ(hits[1].beat, 5.0);
  EXPECT_FLOAT_EQ(hits[1].velocity, 0.4f);
  EXPECT_DOUBLE_EQ(hits[3].beat, 7.5);
  EXPECT_EQ(hits[3].pitch, 36);
  EXPECT_THROW(music::steps("x?x", 0), std::invalid_argument);
}

}  // namespace
