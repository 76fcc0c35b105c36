#include <gtest/gtest.h>

#include "FrontendFixture.hxx"
#include "app/startup.hxx"
#include "hardware/options.hxx"

namespace {

class Pacers : public testing::Test {
protected:
  void SetUp() override {
    FakeClock::install();
    run_options_defaults();
  }
  void TearDown() override {
    set_clock(nullptr);
    run_options_defaults();
  }
  Pacer state;
};

// The handheld's busy wait on millisecond ticks.
class BusyWaitPacing : public Pacers {
protected:
  void pace() { pace_drawn_frame(state, Pacing::kBusyWait); }
};

TEST_F(BusyWaitPacing, DrawnFramesStartSixteenMillisecondsApartAtSixty) {
  pace();
  uInt32 previous = FakeClock::now;
  for (int frame = 0; frame < 5; ++frame) {
    pace();
    EXPECT_EQ(FakeClock::now - previous, 16u) << "frame " << frame;
    previous = FakeClock::now;
  }
}

TEST_F(BusyWaitPacing, AStallGivesOnePeriodFromNowAndNoBurst) {
  pace();
  FakeClock::now += 500;
  pace(); // late: passes at once
  const uInt32 late = FakeClock::now;
  EXPECT_EQ(state.deadline, late - 1 + 16);
  pace(); // the next one waits a whole period again
  EXPECT_EQ(FakeClock::now - late, 16u);
}

TEST_F(Pacers, NoLimiterNeverWaits) {
  run_options.atari_speed_limiter = 0;
  for (Pacing pacing : {Pacing::kBusyWait, Pacing::kSleep}) {
    FakeClock::reads = 0;
    for (int frame = 0; frame < 100; ++frame)
      pace_drawn_frame(state, pacing);
    EXPECT_EQ(FakeClock::reads, 100u) << (pacing == Pacing::kSleep ? "sleep" : "busy wait");
  }
}

TEST_F(BusyWaitPacing, FrameRateCountsSkippedFramesAndRefreshesOncePerWindow) {
  run_options.atari_speed_limiter = 0;
  run_options.atari_view_fps = 1;
  run_options.psp_skip_max_frame = 1;
  pace(); // opens the first window
  EXPECT_EQ(state.fps, 2u);
  for (int frame = 0; frame < 29; ++frame) {
    FakeClock::now += 20;
    pace();
  }
  EXPECT_EQ(state.fps, 2u); // not refreshed inside the window
  FakeClock::now = state.window_deadline + 1;
  pace();
  EXPECT_EQ(state.fps, 60u);
}

TEST_F(Pacers, LoweringTheSkipBoundRestartsTheCounter) {
  pacer.skip = 5;
  set_skip_max_frame(1);
  EXPECT_EQ(pacer.skip, 0);
  EXPECT_EQ(run_options.psp_skip_max_frame, 1);
}

// The desktop's pacing on a microsecond clock that moves one microsecond a read, and by what a
// sleep asks plus its overrun.
struct MicroClock {
  static inline uInt64 us = 0;
  static inline uInt64 slept = 0;   // asked for in all
  static inline uInt32 overrun = 0; // added to every sleep
  static uInt32 ticks() { return uInt32(us / 1000); }
  static void sleep(uInt32 msecs) { sleep_micros(msecs * 1000); }
  static uInt64 micros() { return ++us; }
  static void sleep_micros(uInt32 usecs) {
    slept += usecs;
    us += usecs + overrun;
  }
  static void install(uInt32 overrunUs) {
    static const Clock clock = {ticks, sleep, micros, sleep_micros};
    us = 5000000;
    slept = 0;
    overrun = overrunUs;
    set_clock(&clock);
  }
};

class SleepPacing : public Pacers {
protected:
  // The frame's start: the time when the pacer let it go.
  uInt64 pace() {
    pace_drawn_frame(state, Pacing::kSleep);
    return MicroClock::us;
  }
};

TEST_F(SleepPacing, NFramesASecondTakeASecondAndSleepAllButTheLastStretch) {
  struct Case {
    int limiter;
    uInt32 overrun; // of each sleep, in microseconds
  };
  for (const Case c : {Case{60, 0}, Case{60, 250}, Case{50, 0}, Case{75, 900}, Case{7, 0}}) {
    SCOPED_TRACE(testing::Message()
                 << c.limiter << " a second, sleeps " << c.overrun << " us late");
    MicroClock::install(c.overrun);
    run_options.atari_speed_limiter = c.limiter;
    state = Pacer();
    const uInt64 first = pace(); // no deadline yet: sets one a period on
    uInt64 previous = first;
    for (int frame = 1; frame <= c.limiter; ++frame) {
      const uInt64 before = MicroClock::slept;
      const uInt64 start = pace();
      const uInt64 deadline = first + uInt64(frame) * 1000000 / uInt64(c.limiter);
      // On time to the microsecond while the sleep ends within the stretch read up to the
      // deadline; a later sleep makes only its own frame late.
      const uInt64 late = c.overrun > kPacingSpinUs ? c.overrun - kPacingSpinUs : 0;
      EXPECT_GE(start, deadline) << "frame " << frame;
      EXPECT_LE(start, deadline + late + 2) << "frame " << frame; // a clock read is 1 us
      // Asleep for all but the last stretch of the frame's wait.
      EXPECT_GE(MicroClock::slept - before + kPacingSpinUs + late + 2, start - previous)
          << "frame " << frame;
      previous = start;
    }
    const uInt64 late = c.overrun > kPacingSpinUs ? c.overrun - kPacingSpinUs : 0;
    EXPECT_NEAR(double(previous - first), 1e6, double(late) + 1.0);
  }
}

TEST_F(SleepPacing, AStallGivesOnePeriodFromNowAndNoBurst) {
  MicroClock::install(0);
  pace();
  pace();
  MicroClock::us += 500000;
  const uInt64 late = pace(); // passes at once
  EXPECT_LE(late, MicroClock::us);
  const uInt64 next = pace(); // then a whole period again
  EXPECT_NEAR(double(next - late), 16666.7, 1.0);
}

TEST_F(SleepPacing, TheFrameRateFigureIsTheWindowsFramesOverItsLength) {
  struct Case {
    int limiter, skip;
    uInt32 fps;
  };
  for (const Case c : {Case{60, 0, 60}, Case{30, 1, 60}, Case{50, 0, 50}, Case{20, 2, 60}}) {
    SCOPED_TRACE(testing::Message() << c.limiter << " drawn a second, bound " << c.skip);
    MicroClock::install(0);
    run_options.atari_speed_limiter = c.limiter;
    run_options.atari_view_fps = 1;
    run_options.psp_skip_max_frame = c.skip;
    state = Pacer();
    for (int frame = 0; frame < 3 * c.limiter + 2; ++frame) {
      pace();
      if (frame > c.limiter + 1) {
        EXPECT_EQ(state.fps, c.fps) << "frame " << frame;
      }
    }
  }
}

} // namespace
