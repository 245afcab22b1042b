/*
 * Checks two sound devices and the sound header reader on small WAV and Ogg files built in memory
 * and written to a temporary folder. The silent device runs purely on a manual clock: a test plays
 * a sound, advances the clock and calls pump(), which delivers the completion notices. The mixer
 * tests use SDL's dummy driver unless the environment names another; there completion takes real
 * time, so they poll pump(), while positions still follow the manual clock. Both file builders
 * rest on putLE(), since WAV and Ogg store their numbers lowest byte first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/MixerSoundDevice.hpp"
#include "platform/audio/SilentSoundDevice.hpp"
#include "platform/audio/SoundFileInfo.hpp"
#include "platform/time/Clock.hpp"

namespace {

using platform::ManualClock;
using platform::SilentSoundDevice;

// Appends the lowest bytes of value, least significant first: 0x1234 with a width of 2 gives 0x34,
// then 0x12. Higher bytes are dropped silently, so the caller must choose a width that fits.
void putLE(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM WAV holding a quiet sine tone.
std::string makeWav(int rate, int frames) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // The sample goes through a signed type first, because converting a negative double straight
    // to an unsigned type is undefined. The unsigned 16-bit step then keeps the bit pattern
    // without sign extension.
    putLE(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))), 2);
  }
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 remain plus
  // the samples.
  putLE(wav, 36 + data.size(), 4);
  wav += "WAVEfmt ";
  putLE(wav, 16, 4);
  putLE(wav, 1, 2);  // PCM
  putLE(wav, 1, 2);  // mono
  putLE(wav, rate, 4);
  // Bytes per second: each mono 16-bit frame takes 2 bytes. The next two fields are the bytes per
  // frame and the bits per sample.
  putLE(wav, rate * 2, 4);
  putLE(wav, 2, 2);
  putLE(wav, 16, 2);
  wav += "data";
  putLE(wav, data.size(), 4);
  return wav + data;
}

// An Ogg page with the given granule position and one packet (the CRC is not checked by the
// length reader, so it is left zero).
std::string oggPage(std::uint64_t granule, int headerType, const std::string& packet) {
  std::string page = "OggS";
  page.push_back('\0');
  page.push_back(static_cast<char>(headerType));
  putLE(page, granule, 8);
  putLE(page, 0x1234, 4);  // stream serial
  putLE(page, 0, 4);       // page sequence
  putLE(page, 0, 4);       // crc
  // The page has one segment, whose length must fit the single byte that follows. Packets must
  // therefore stay below 255 bytes: in Ogg a length of 255 means that the packet continues, and a
  // larger size would be cut.
  page.push_back(1);
  page.push_back(static_cast<char>(packet.size()));
  return page + packet;
}

// Gives each test a folder of its own, named after the steady clock's tick count, and deletes it
// with its contents afterwards. Writing the same name twice replaces the file, which
// LoadErrorsNameTheFile uses.
class TempFiles : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const auto path = dir_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file can be
    // read as soon as the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

 private:
  // Runs while the fixture object is being constructed, so the folder exists before a test can
  // call write().
  std::filesystem::path dir_ = [] {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("coravelle-audio-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    return dir;
  }();
};

TEST(SilentSoundDevice, PositionAdvancesWithTheClockFromTheStartAndStopsAtTheEnd) {
  ManualClock clock;
  // Starting the clock at 5000 instead of 0 shows that the position counts from the moment of
  // play(): 250 at once, then 350 after 100 ms.
  clock.set(5000);
  SilentSoundDevice device(clock);
  auto channel = device.play(SilentSoundDevice::makeSound("tone", 1000), 250, 1);
  ASSERT_TRUE(channel);
  EXPECT_DOUBLE_EQ(channel->positionMs(), 250);
  clock.advance(100);
  EXPECT_DOUBLE_EQ(channel->positionMs(), 350);
  clock.advance(5000);  // past the end, before pump(): the position holds at the length
  EXPECT_DOUBLE_EQ(channel->positionMs(), 1000);
}

TEST(SilentSoundDevice, CompletesExactlyAtLengthMinusStartAndOnlyOnce) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  auto channel = device.play(SilentSoundDevice::makeSound("tone", 1000), 250, 1);
  int completions = 0;
  channel->setOnComplete([&] { ++completions; });
  // 1000 - 250 leaves 750 ms, counted from clock time 0.
  ASSERT_EQ(device.nextDueMs(), 750);

  // One millisecond short: the position is 250 + 749 = 999, so pump() must leave the channel
  // playing.
  clock.advance(749);
  device.pump();
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(channel->playing());

  clock.advance(1);
  device.pump();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(channel->playing());
  EXPECT_DOUBLE_EQ(channel->positionMs(), 1000);
  // A finished channel no longer asks for a wake-up, so there is no due time left.
  EXPECT_FALSE(device.nextDueMs());

  clock.advance(1000);
  device.pump();
  EXPECT_EQ(completions, 1);
}

TEST(SilentSoundDevice, StopBeforeTheEndGivesNoCompletionAndKeepsThePosition) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  auto channel = device.play(SilentSoundDevice::makeSound("tone", 1000), 0, 1);
  bool completed = false;
  channel->setOnComplete([&] { completed = true; });
  clock.advance(400);
  channel->stop();
  // A second stop() must be harmless and must not move the stored position.
  channel->stop();
  EXPECT_FALSE(channel->playing());
  EXPECT_FALSE(device.nextDueMs());
  clock.advance(2000);
  device.pump();
  EXPECT_FALSE(completed);
  EXPECT_DOUBLE_EQ(channel->positionMs(), 400);
}

TEST(SilentSoundDevice, StopAfterTheEndButBeforePumpStillPreventsTheNotice) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  auto channel = device.play(SilentSoundDevice::makeSound("tone", 100), 0, 1);
  bool completed = false;
  channel->setOnComplete([&] { completed = true; });
  // The sound ended at 100, but its notice waits for pump(), so stop() can still cancel it. The
  // position is the length, 100, and not the 150 ms that have passed.
  clock.advance(150);
  channel->stop();
  device.pump();
  EXPECT_FALSE(completed);
  EXPECT_DOUBLE_EQ(channel->positionMs(), 100);
}

TEST(SilentSoundDevice, NoticesComeInOrderOfTheirEnds) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  std::vector<std::string> order;
  // The longer sound starts first, so the order of starting differs from the order of ending. The
  // single pump at 600 finds both overdue and has to report the end at 300 before the one at 500.
  auto longer = device.play(SilentSoundDevice::makeSound("long", 500), 0, 1);
  auto shorter = device.play(SilentSoundDevice::makeSound("short", 300), 0, 1);
  longer->setOnComplete([&] { order.push_back("long"); });
  shorter->setOnComplete([&] { order.push_back("short"); });
  EXPECT_EQ(device.nextDueMs(), 300);
  clock.advance(600);
  device.pump();
  EXPECT_EQ(order, (std::vector<std::string>{"short", "long"}));
}

TEST(SilentSoundDevice, RestartFromTheNoticeBeginsANewChannelThatEndsOnALaterPump) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  auto sound = SilentSoundDevice::makeSound("loop", 200);
  std::shared_ptr<platform::SoundChannel> current = device.play(sound, 0, 1);
  int laps = 0;
  // The callback plays the sound again and sets itself on the new channel, so pump() must cope
  // with play() being called while it delivers a notice. Assigning current also drops the test's
  // hold on the very channel whose notice is running. A std::function is needed because a lambda
  // has no name by which to pass itself on.
  std::function<void()> restart = [&] {
    ++laps;
    current = device.play(sound, 0, 1);
    current->setOnComplete(restart);
  };
  current->setOnComplete(restart);
  clock.advance(200);
  device.pump();
  EXPECT_EQ(laps, 1);
  // The second lap starts at 200 and lasts 200 ms, hence 400.
  EXPECT_EQ(device.nextDueMs(), 400);
  device.pump();  // the new channel is not due yet
  EXPECT_EQ(laps, 1);
  clock.advance(200);
  device.pump();
  EXPECT_EQ(laps, 2);
}

TEST(SilentSoundDevice, StartAtOrPastTheEndCompletesAtTheNextPump) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  // A start of 250 in a 100 ms sound is held to 100, which leaves nothing to play. The channel is
  // due at once, yet its notice waits for pump(), so a callback set after play() is still heard.
  auto channel = device.play(SilentSoundDevice::makeSound("tone", 100), 250, 1);
  bool completed = false;
  channel->setOnComplete([&] { completed = true; });
  EXPECT_DOUBLE_EQ(channel->positionMs(), 100);
  EXPECT_EQ(device.nextDueMs(), 0);
  device.pump();
  EXPECT_TRUE(completed);
}

TEST(SilentSoundDevice, VolumeIsClampedToZeroToOne) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  auto sound = SilentSoundDevice::makeSound("tone", 100);
  // Each row pairs the volume asked for with the one expected back. NaN compares false with every
  // bound, so a clamp made of plain comparisons could let it through; here it must end as 0.
  const struct {
    double asked;
    double kept;
  } cases[] = {{-0.5, 0}, {0, 0}, {0.25, 0.25},
               {1, 1},    {3, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    auto channel = device.play(sound, 0, c.asked);
    EXPECT_DOUBLE_EQ(channel->volume(), c.kept) << "started at " << c.asked;
    // Moves the volume away first, so the next call has to set the expected value itself instead
    // of finding it left over from play().
    channel->setVolume(0.5);
    channel->setVolume(c.asked);
    EXPECT_DOUBLE_EQ(channel->volume(), c.kept) << "set to " << c.asked;
    channel->stop();
  }
}

TEST(SilentSoundDevice, GivesNoChannelBeyondItsLimit) {
  ManualClock clock;
  // The second argument allows a single channel at a time.
  SilentSoundDevice device(clock, 1);
  auto sound = SilentSoundDevice::makeSound("tone", 100);
  auto first = device.play(sound, 0, 1);
  ASSERT_TRUE(first);
  EXPECT_FALSE(device.play(sound, 0, 1));
  // Stopping frees the place at once, with no pump() in between.
  first->stop();
  EXPECT_TRUE(device.play(sound, 0, 1));
  device.setChannelLimit(0);
  EXPECT_FALSE(device.play(sound, 0, 1));
  EXPECT_FALSE(device.play(nullptr, 0, 1));
}

using SoundFiles = TempFiles;

TEST_F(SoundFiles, SilentDeviceReadsLengthsFromWavAndOggHeaders) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  // 11025 frames at 22050 per second last 500 ms.
  const auto wav = write("tone.wav", makeWav(22050, 11025));
  auto loaded = device.load(wav.string());
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_DOUBLE_EQ(loaded.sound->durationMs(), 500);

  std::string vorbisId = "\x01vorbis";
  putLE(vorbisId, 0, 4);      // version
  vorbisId.push_back(2);      // channels
  putLE(vorbisId, 48000, 4);  // rate
  // Zeros fill the remaining header fields; neither the rate nor the length depends on them.
  vorbisId += std::string(15, '\0');
  // In Vorbis the granule position of the last page is the total number of samples: 48000 * 3 +
  // 24000 = 168000, which at 48000 per second is 3500 ms. The middle page's smaller position must
  // not be taken for the end. Header types 2 and 4 mark the first and last page of the stream.
  const auto ogg = write("music.ogg", oggPage(0, 2, vorbisId) + oggPage(123456, 0, std::string(40, 'x')) +
                                          oggPage(48000 * 3 + 24000, 4, std::string(40, 'y')));
  loaded = device.load(ogg.string());
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_DOUBLE_EQ(loaded.sound->durationMs(), 3500);

  std::string opusHead = "OpusHead";
  opusHead.push_back(1);
  opusHead.push_back(2);
  // The pre-skip samples count in the granule position but are not heard. The last page below
  // stands at 312 + 96000, so 96000 samples remain, which at Opus's fixed 48 kHz is 2000 ms. The
  // 44100 in the next field must not enter the sum.
  putLE(opusHead, 312, 2);  // pre-skip
  putLE(opusHead, 44100, 4);
  opusHead += std::string(3, '\0');
  const auto opus =
      write("voice.opus", oggPage(0, 2, opusHead) + oggPage(312 + 96000, 4, std::string(20, 'z')));
  loaded = device.load(opus.string());
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_DOUBLE_EQ(loaded.sound->durationMs(), 2000);
}

TEST_F(SoundFiles, SampleRatesComeFromTheHeaders) {
  // The mixer opens at the first sound's rate, so the game's own loops are never resampled.
  std::string vorbisId = "\x01vorbis";
  putLE(vorbisId, 0, 4);
  vorbisId.push_back(2);
  putLE(vorbisId, 32000, 4);
  vorbisId += std::string(15, '\0');
  std::string opusHead = "OpusHead";
  opusHead.push_back(1);
  opusHead.push_back(2);
  putLE(opusHead, 312, 2);
  putLE(opusHead, 44100, 4);  // the input's rate; Opus always decodes at 48 kHz
  opusHead += std::string(3, '\0');
  // An empty rate means that the file gives none.
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<int> rate;
  };
  // One page is enough for the Ogg rows, as the rate is found in the first packet. The last two
  // rows are a text without a known signature and a WAV that breaks off right after the fmt tag.
  // That literal contains zero bytes, so its length of 16 is passed explicitly; otherwise the
  // string would end at the first of them.
  const Case cases[] = {
      {"loop.wav", makeWav(22050, 100), 22050},
      {"effect.wav", makeWav(44100, 100), 44100},
      {"music.ogg", oggPage(0, 2, vorbisId), 32000},
      {"voice.opus", oggPage(0, 2, opusHead), 48000},
      {"noise.wav", "not a sound at all", std::nullopt},
      {"short.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::soundFileSampleRate(write(c.name, c.bytes).string()), c.rate);
  }
  // A file that cannot be opened gives the same empty answer as one that cannot be understood.
  EXPECT_EQ(platform::soundFileSampleRate("no-such-folder/missing.wav"), std::nullopt);
}

TEST_F(SoundFiles, LoadErrorsNameTheFile) {
  ManualClock clock;
  SilentSoundDevice device(clock);
  const std::string missing = "no-such-folder/missing.wav";
  auto loaded = device.load(missing);
  EXPECT_FALSE(loaded);
  EXPECT_NE(loaded.error.find(missing), std::string::npos) << loaded.error;

  // Three kinds of damage: no known signature, a WAV with a data tag where the fmt chunk should
  // come first, and an Ogg signature with nothing behind it. Each message must contain the full
  // path.
  for (const std::string& bytes :
       {std::string("not a sound at all"), std::string("RIFF\x10\0\0\0WAVEdata", 16), std::string("OggS")}) {
    const auto path = write("bad.wav", bytes).string();
    loaded = device.load(path);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find(path), std::string::npos) << loaded.error;
  }
}

class MixerDevice : public TempFiles {
 protected:
  // The final 0 keeps a driver already chosen in the environment; otherwise the dummy driver is
  // set, which needs no sound hardware.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }

  // Pumps until `done` holds, for at most a few seconds of real time.
  static bool pumpUntil(platform::SoundDevice& device, const std::function<bool()>& done) {
    // The limit is measured on the real clock because the mixer plays in real time, whatever the
    // manual clock says.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      device.pump();
    }
    // Asks once more, so a notice delivered by the last pump, just as the deadline passes, still
    // counts.
    return done();
  }
};

TEST_F(MixerDevice, OpensUnderTheDummyDriverPlaysAWavAndReportsCompletion) {
  ManualClock clock;
  platform::MixerSoundDevice device(clock);
  // 2205 frames at 22050 per second last 100 ms.
  const auto wav = write("beep.wav", makeWav(22050, 2205));
  auto loaded = device.load(wav.string());
  ASSERT_TRUE(loaded) << loaded.error;
  ASSERT_TRUE(device.opened());
  EXPECT_NEAR(loaded.sound->durationMs(), 100, 1);

  // Atomic because the wake handler may run on the audio thread while the test reads the count.
  std::atomic<int> wakes{0};
  device.setWakeHandler([&] { ++wakes; });
  auto channel = device.play(loaded.sound, 20, 0.5);
  ASSERT_TRUE(channel);
  EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
  // The start at 20 plus 30 ms on the manual clock gives 50, however much real time has passed.
  clock.advance(30);
  EXPECT_NEAR(channel->positionMs(), 50, 1e-9);  // position follows the device's clock

  int completions = 0;
  channel->setOnComplete([&] { ++completions; });
  EXPECT_TRUE(pumpUntil(device, [&] { return completions > 0; }));
  EXPECT_EQ(completions, 1);
  EXPECT_GE(wakes.load(), 1);
  EXPECT_FALSE(channel->playing());
  // Completion sets the position to the full length, although the manual clock had brought it only
  // to 50.
  EXPECT_NEAR(channel->positionMs(), loaded.sound->durationMs(), 1e-9);
}

TEST_F(MixerDevice, StoppedChannelNeverCompletesAndItsMixerChannelIsReused) {
  ManualClock clock;
  platform::MixerSoundDevice device(clock);
  // Five seconds of sound outlast the four-second limit of pumpUntil(), so this channel cannot
  // reach its natural end during the test.
  const auto wav = write("long.wav", makeWav(22050, 22050 * 5));
  const auto beep = write("beep.wav", makeWav(22050, 1102));
  auto longSound = device.load(wav.string());
  auto shortSound = device.load(beep.string());
  ASSERT_TRUE(longSound && shortSound);

  auto stopped = device.play(longSound.sound, 0, 1);
  ASSERT_TRUE(stopped);
  bool stoppedCompleted = false;
  stopped->setOnComplete([&] { stoppedCompleted = true; });
  clock.advance(120);
  stopped->stop();
  EXPECT_DOUBLE_EQ(stopped->positionMs(), 120);

  // A later play on the freed mixer channel completes; the stopped one still does not.
  auto next = device.play(shortSound.sound, 0, 1);
  ASSERT_TRUE(next);
  bool nextCompleted = false;
  next->setOnComplete([&] { nextCompleted = true; });
  // If the device mixed up the old and the new user of the mixer channel, the end of the short
  // sound would be reported to the stopped channel.
  EXPECT_TRUE(pumpUntil(device, [&] { return nextCompleted; }));
  EXPECT_FALSE(stoppedCompleted);
}

TEST_F(MixerDevice, RefusesAPlayWhenEveryMixerChannelIsBusyAndLoadErrorsNameTheFile) {
  ManualClock clock;
  platform::MixerSoundDevice device(clock);
  const auto wav = write("long.wav", makeWav(22050, 22050 * 5));
  auto loaded = device.load(wav.string());
  ASSERT_TRUE(loaded) << loaded.error;
  std::vector<std::shared_ptr<platform::SoundChannel>> channels;
  // The test does not know how many channels the mixer has. It plays until one is refused, and 64
  // merely bounds the loop; reaching it fails the check below.
  for (int i = 0; i < 64; ++i) {
    auto channel = device.play(loaded.sound, 0, 1);
    if (!channel) break;
    channels.push_back(channel);
  }
  EXPECT_GT(channels.size(), 1u);
  EXPECT_LT(channels.size(), 64u);
  for (auto& channel : channels) channel->stop();
  EXPECT_TRUE(device.play(loaded.sound, 0, 1));
  // This sound has a length but no samples for the mixer, so it is refused for its own sake:
  // channels are free again after the stops above.
  EXPECT_FALSE(device.play(SilentSoundDevice::makeSound("no samples", 100), 0, 1));

  const auto bad = write("bad.wav", "garbage").string();
  auto failed = device.load(bad);
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error.find(bad), std::string::npos);
}

TEST_F(MixerDevice, FallsBackToSilentPlayWhenNoAudioDeviceOpens) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied now, since the setenv() calls may invalidate the pointer from getenv().
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ManualClock clock;
  platform::MixerSoundDevice device(clock);
  const auto wav = write("beep.wav", makeWav(22050, 2205));
  auto loaded = device.load(wav.string());
  // Put back before the first ASSERT, so a failure that leaves the test early cannot pass the bad
  // driver name on to later tests.
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_TRUE(device.silent());
  EXPECT_FALSE(device.opened());

  auto channel = device.play(loaded.sound, 0, 1);
  ASSERT_TRUE(channel);
  bool completed = false;
  channel->setOnComplete([&] { completed = true; });
  // A silent play follows the manual clock: the 2205 frames end at 100, and a single pump()
  // without real waiting delivers the notice.
  EXPECT_EQ(device.nextDueMs(), 100);
  clock.advance(100);
  device.pump();
  EXPECT_TRUE(completed);
}

}  // namespace
