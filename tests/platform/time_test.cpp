/*
 * Checks timers, delayed calls, frame tasks and tweens on a clock that moves when the test moves
 * it, so due times can be compared exactly and nothing waits. Most tests go through the
 * TimeStepper; those about single ticks or a sleeping loop move the clock and tick the scheduler
 * themselves. Many end by asking for the next due time: no value means no work is left, so a loop
 * could sleep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"
#include "platform/time/Tween.hpp"
#include "support/TimeStepper.hpp"

using platform::ManualClock;
using platform::Scheduler;
using platform::TaskId;
using platform::Tween;

namespace {

struct TimeTest : ::testing::Test {
  ManualClock clock;
  Scheduler scheduler{clock, 30};
  coravelle::test::TimeStepper time{clock, scheduler};
};

TEST_F(TimeTest, TimerRunsItsRepeatCountAtItsOwnTimes) {
  std::vector<std::pair<double, int>> calls;
  // The callback gets the number of the run, counted from 1, and the clock shows the timer's own
  // due time, not the end of the long advance.
  const TaskId id = scheduler.addTimer(100, 3, [&](int n) { calls.emplace_back(clock.nowMs(), n); });
  time.advance(1000);
  EXPECT_EQ(calls, (std::vector<std::pair<double, int>>{{100, 1}, {200, 2}, {300, 3}}));
  EXPECT_FALSE(scheduler.isActive(id));
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(TimeTest, RepeatCountZeroRunsUntilCancelled) {
  int calls = 0;
  // Declared first because the callback captures it by reference and reads it once addTimer has
  // returned the id.
  TaskId id = 0;
  id = scheduler.addTimer(50, 0, [&](int n) {
    ++calls;
    if (n == 4) scheduler.cancel(id);
  });
  time.advance(1000);
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(TimeTest, DelayedCallRunsOnceWhenDue) {
  int calls = 0;
  scheduler.callLater(250, [&] { ++calls; });
  // One millisecond short of the due time, to show that the call is not made early.
  time.advance(249);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scheduler.nextDueMs(), 250);
  time.advance(1);
  EXPECT_EQ(calls, 1);
  time.advance(1000);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimeTest, TaskCancelledDuringATickDoesNotRun) {
  std::vector<char> ran;
  TaskId second = 0;
  scheduler.callLater(100, [&] {
    ran.push_back('a');
    // Both calls are due at 100, so the second is cancelled in the very tick that would have run
    // it.
    scheduler.cancel(second);
  });
  second = scheduler.callLater(100, [&] { ran.push_back('b'); });
  TaskId frame = 0;
  frame = scheduler.onFrame([&] {
    ran.push_back('f');
    scheduler.cancel(frame);
  });
  time.advance(200);
  // The frame task comes due before 100 ms, so it runs first, and once, since it cancels itself.
  EXPECT_EQ(ran, (std::vector<char>{'f', 'a'}));
  EXPECT_EQ(scheduler.taskCount(), 0u);
}

TEST_F(TimeTest, TaskAddedDuringATickFirstRunsOnTheNextTick) {
  std::vector<char> ran;
  scheduler.callLater(100, [&] {
    ran.push_back('a');
    scheduler.callLater(0, [&] { ran.push_back('b'); });
  });
  // Moves the clock by hand to get exactly one tick at 100.
  clock.set(100);
  scheduler.tick();
  EXPECT_EQ(ran, (std::vector<char>{'a'}));
  // The clock has not moved: a delay of 0 is due already and was just waiting for another tick.
  scheduler.tick();
  EXPECT_EQ(ran, (std::vector<char>{'a', 'b'}));
}

TEST_F(TimeTest, FrameTaskAddedDuringAFrameStartsOnTheNextFrame) {
  int outer = 0, inner = 0;
  TaskId id = 0;
  id = scheduler.onFrame([&] {
    ++outer;
    scheduler.cancel(id);
    // Added while a frame is being run, so it must not join that same frame.
    scheduler.onFrame([&] { ++inner; });
  });
  time.frames(1);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  // The new frame task keeps the frame cadence: it runs exactly one interval later.
  time.frames(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(TimeTest, FrameCadenceRestartsAfterAPause) {
  int frames = 0;
  const TaskId first = scheduler.onFrame([&] { ++frames; });
  time.frames(2);
  EXPECT_EQ(frames, 2);
  scheduler.cancel(first);  // outside a tick: swept only on the next tick
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
  clock.advance(10'000);  // a still screen: the loop sleeps, nothing ticks
  scheduler.onFrame([&] { ++frames; });
  ASSERT_TRUE(scheduler.nextDueMs().has_value());
  // Counted from now: the old cadence must not leave a due time in the past and a burst of missed
  // frames.
  EXPECT_DOUBLE_EQ(*scheduler.nextDueMs(), clock.nowMs() + scheduler.frameIntervalMs());
}

TEST_F(TimeTest, OverlappingTweensOnOneTargetEndAtTheValueOfTheOneFinishingLast) {
  struct Case {
    double firstMs, secondStartMs, secondMs, expected;
  };
  // In the first case the tweens end at 200 and 50 + 400 = 450, so the second has the last word
  // with 0.5. In the second they end at 400 and 150, so the first goes on and finishes at 1.
  for (const Case c : {Case{200, 50, 400, 0.5}, Case{400, 50, 100, 1.0}}) {
    double volume = 0;
    auto a = Tween::start(scheduler, 0, 1, c.firstMs, [&](double v) { volume = v; });
    time.advance(c.secondStartMs);
    // Starts from wherever the first tween has brought the value.
    auto b = Tween::start(scheduler, volume, 0.5, c.secondMs, [&](double v) { volume = v; });
    time.advance(2000);
    EXPECT_DOUBLE_EQ(volume, c.expected) << "first " << c.firstMs << " ms, second " << c.secondMs << " ms";
    EXPECT_FALSE(a->running());
    EXPECT_FALSE(b->running());
  }
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(TimeTest, TweenMovesLinearlyAndCompletesOnceAtItsEndValue) {
  std::vector<std::pair<double, double>> seen;  // (time, value)
  int completions = 0;
  double atCompletion = -1;
  // The returned handle is dropped, so the tween has to keep running without it.
  Tween::start(
      scheduler, 10, 20, 100, [&](double v) { seen.emplace_back(clock.nowMs(), v); },
      [&] {
        ++completions;
        // Reads the last value seen, which shows that the end value is applied before completion
        // is reported.
        atCompletion = seen.back().second;
      });
  time.advance(500);
  ASSERT_GE(seen.size(), 3u);
  for (const auto& [t, v] : seen) {
    // Updates from 100 ms on are left out, as the line would run past the end value there.
    if (t < 100) {
      EXPECT_NEAR(v, 10 + 10 * t / 100, 1e-9) << "at " << t << " ms";
    }
  }
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(atCompletion, 20);
  EXPECT_DOUBLE_EQ(seen.back().second, 20);
  EXPECT_FALSE(scheduler.nextDueMs().has_value());
}

TEST_F(TimeTest, StoppedTweenNeitherAppliesItsEndNorCompletes) {
  double value = 0;
  bool completed = false;
  auto tween = Tween::start(
      scheduler, 0, 1, 300, [&](double v) { value = v; }, [&] { completed = true; });
  time.advance(100);
  tween->stop();
  const double stoppedAt = value;
  time.advance(1000);
  // Stopped before its end, so a jump to 1 later on would show.
  EXPECT_LT(stoppedAt, 1);
  EXPECT_DOUBLE_EQ(value, stoppedAt);
  EXPECT_FALSE(completed);
}

}  // namespace
