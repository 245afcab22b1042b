// The sound player: one looping piece at a time, resumed, restarted and faded as the game needs.
#include <gtest/gtest.h>

#include <map>

#include "assets/SoundManager.hpp"
#include "platform/audio/SilentSoundDevice.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"
#include "support/TimeStepper.hpp"

namespace coravelle {
namespace {

// Runs the sound player against a silent device and a hand-set clock, so that positions, loop ends
// and fades are checked without real audio or waiting. SetUp hands SoundManager pointers to the
// fixture's device and scheduler and a lookup into its map of sounds; the manager's state is
// static, so it is reset before and after each test. A test calls the player, lets time pass
// through advance, then reads the listed sound's channel.
class SoundTest : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  platform::Scheduler scheduler{clock};
  platform::SilentSoundDevice device{clock};
  test::TimeStepper time{clock, scheduler};
  std::map<std::string, platform::SoundPtr> sounds{
      {"bg_snd", platform::SilentSoundDevice::makeSound("bg_snd", 30000)},
      {"Meet_snd", platform::SilentSoundDevice::makeSound("Meet_snd", 20000)},
  };

  void SetUp() override {
    SoundManager::reset();
    SoundManager::setEnvironment({&device, &scheduler, [this](const std::string& name) {
                                    // A name outside the map gives null rather than a new entry,
                                    // as indexing the map would.
                                    auto it = sounds.find(name);
                                    return it == sounds.end() ? nullptr : it->second;
                                  }});
  }
  void TearDown() override { SoundManager::reset(); }

  // Lets time pass as the loop would: timers, frames and sound completions.
  void advance(double ms) {
    const double end = clock.nowMs() + ms;
    // Steps from one due time to the next instead of jumping to the end, so work that a callback
    // plans within the span still runs at its own time. The end is checked after tick and pump, so
    // work due exactly then runs too.
    while (true) {
      double next = end;
      if (auto due = scheduler.nextDueMs()) next = std::min(next, *due);
      if (auto due = device.nextDueMs()) next = std::min(next, *due);
      if (next > clock.nowMs()) clock.set(next);
      scheduler.tick();
      device.pump();
      if (clock.nowMs() >= end) break;
    }
  }

  SoundManager& player() { return SoundManager::callBack(); }
  // Needs a listed sound that has a channel: at() throws on a bad index, but a null channel would
  // be dereferenced.
  platform::SoundChannel& channel(std::size_t i = 0) { return *player().inGameSound.at(i)->channel(); }
};

TEST_F(SoundTest, AListedSoundIsNotRestarted) {
  player().playSound("bg_snd");
  advance(5000);
  player().playSound("bg_snd");
  ASSERT_EQ(player().inGameSound.size(), 1u);
  EXPECT_NEAR(channel().positionMs(), 5000, 1);
}

TEST_F(SoundTest, StoppingAllAndPlayingAgainStartsFromTheBeginning) {
  player().playSound("bg_snd");
  advance(5000);
  player().removeAllSounds();
  EXPECT_TRUE(player().inGameSound.empty());
  player().playSound("bg_snd");
  EXPECT_NEAR(channel().positionMs(), 0, 1);
  player().removeAllSounds();
  player().removeAllSounds();  // nothing listed: nothing happens
}

TEST_F(SoundTest, ALoopRestartsAtZeroWithTheSharedVolume) {
  player().playSound("Meet_snd");
  // Only the shared volume is changed, so the 0.25 read below shows that the restart applied it to
  // the channel.
  SoundManager::soundVolume->volume = 0.25;  // as a fade's end would leave it
  advance(20000);
  ASSERT_EQ(player().inGameSound.size(), 1u);
  EXPECT_TRUE(channel().playing());
  EXPECT_NEAR(channel().positionMs(), 0, 1);
  EXPECT_DOUBLE_EQ(channel().volume(), 0.25);
  advance(1000);
  EXPECT_NEAR(channel().positionMs(), 1000, 1);
}

TEST_F(SoundTest, MutingWhileNothingPlaysMakesTheNextSoundSilent) {
  player().muteAllMusic();
  EXPECT_TRUE(SoundManager::muteStatus);
  player().playSound("bg_snd");
  advance(3000);
  EXPECT_DOUBLE_EQ(channel().volume(), 0);
  player().unMuteAllMusic();
  advance(1000);
  EXPECT_NEAR(channel().volume(), 0.5, 0.05);  // halfway through the 2-second fade in
  // 1000 + 1100 ms passes the end of the 2000 ms fade, so the volume can be compared exactly.
  advance(1100);
  EXPECT_DOUBLE_EQ(channel().volume(), 1);
  EXPECT_DOUBLE_EQ(SoundManager::soundVolume->volume, 1);
}

TEST_F(SoundTest, OverlappingFadesEndAtTheTargetOfTheLast) {
  struct Case {
    bool firstMute;
    double expected;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.firstMute ? "mute, then unmute" : "unmute, then mute");
    SoundManager::reset();
    // Both cases run inside one test, so the second needs its environment set by hand; the clock
    // simply runs on.
    SetUp();
    if (!c.firstMute) player().muteAllMusic();
    player().playSound("bg_snd");
    if (c.firstMute) {
      player().muteAllMusic();
      advance(1000);
      player().unMuteAllMusic();
    } else {
      player().unMuteAllMusic();
      advance(1000);
      player().muteAllMusic();
    }
    // The second fade starts 1000 ms into the first; 2500 ms more outlasts both, so a late step of
    // the first would show here.
    advance(2500);
    EXPECT_DOUBLE_EQ(channel().volume(), c.expected);
    EXPECT_DOUBLE_EQ(SoundManager::soundVolume->volume, c.expected);
  }
}

TEST_F(SoundTest, NoChannelLeavesASilentListedSound) {
  device.setChannelLimit(0);
  player().playSound("bg_snd");
  ASSERT_EQ(player().inGameSound.size(), 1u);
  EXPECT_EQ(player().inGameSound[0]->channel(), nullptr);
  // The fade has a listed sound but no channel to act on, and must get through its whole run.
  player().muteAllMusic();
  advance(2500);
  player().removeAllSounds();
  EXPECT_TRUE(player().inGameSound.empty());
}

}  // namespace
}  // namespace coravelle
