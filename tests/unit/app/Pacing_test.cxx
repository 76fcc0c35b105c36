#include <gtest/gtest.h>

#include "FrontendFixture.hxx"
#include "app/startup.hxx"
#include "hardware/options.hxx"

namespace {

class Pacing : public testing::Test {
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

TEST_F(Pacing, DrawnFramesStartSixteenMillisecondsApartAtSixty) {
  pace_drawn_frame(state);
  uInt32 previous = FakeClock::now;
  for (int frame = 0; frame < 5; ++frame) {
    pace_drawn_frame(state);
    EXPECT_EQ(FakeClock::now - previous, 16u) << "frame " << frame;
    previous = FakeClock::now;
  }
}

TEST_F(Pacing, AStallGivesOnePeriodFromNowAndNoBurst) {
  pace_drawn_frame(state);
  FakeClock::now += 500;
  pace_drawn_frame(state); // late: passes at once
  const uInt32 late = FakeClock::now;
  EXPECT_EQ(state.deadline, late - 1 + 16);
  pace_drawn_frame(state); // the next one waits a whole period again
  EXPECT_EQ(FakeClock::now - late, 16u);
}

TEST_F(Pacing, NoLimiterNeverWaits) {
  run_options.atari_speed_limiter = 0;
  for (int frame = 0; frame < 100; ++frame)
    pace_drawn_frame(state);
  EXPECT_EQ(FakeClock::reads, 100u);
}

TEST_F(Pacing, FrameRateCountsSkippedFramesAndRefreshesOncePerWindow) {
  run_options.atari_speed_limiter = 0;
  run_options.atari_view_fps = 1;
  run_options.psp_skip_max_frame = 1;
  pace_drawn_frame(state); // opens the first window
  EXPECT_EQ(state.fps, 2u);
  for (int frame = 0; frame < 29; ++frame) {
    FakeClock::now += 20;
    pace_drawn_frame(state);
  }
  EXPECT_EQ(state.fps, 2u); // not refreshed inside the window
  FakeClock::now = state.window_deadline + 1;
  pace_drawn_frame(state);
  EXPECT_EQ(state.fps, 60u);
}

TEST_F(Pacing, LoweringTheSkipBoundRestartsTheCounter) {
  pacer.skip = 5;
  set_skip_max_frame(1);
  EXPECT_EQ(pacer.skip, 0);
  EXPECT_EQ(run_options.psp_skip_max_frame, 1);
}

} // namespace
