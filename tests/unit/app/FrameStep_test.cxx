#include <gtest/gtest.h>

#include "FrameBuffer.hxx"
#include "FrontendFixture.hxx"
#include "app/frame_input.hxx"
#include "app/startup.hxx"
#include "bridges.hxx"
#include "hardware/options.hxx"
#include "input/keys.hxx"
#include "menus/menu.hxx"
#include "screen/draw.hxx"
#include "shared/TestDevices.hxx"

namespace {

// The program's frame step on the demo cartridge, past the main menu that the first step opens.
class FrameStep : public testing::Test {
protected:
  void SetUp() override {
    FakeClock::install();
    run_options_defaults();
    run_options.atari_snd_enable = 0;
    open_test_screen();
    emu_set_hub(&startUp.hub);
    startUp.hub.buildFrameBuffer();
    startUp.hub.buildSound();
    ASSERT_EQ(emu_load_rom(rom_path("default").c_str()), 1);
    screenshot_counter = 0;
    screenshot_countdown = 0;
    first_step();
  }
  // The first step reads the buttons, then its menu waits for a release and A closes it.
  void first_step() {
    reset_frame_input();
    push_key(SDLK_a, false);
    push_key(SDLK_a, false);
    push_key(SDLK_a, true);
    push_key(SDLK_a, false);
    step();
  }
  void TearDown() override {
    emu_set_hub(nullptr);
    set_clock(nullptr);
    run_options_defaults();
  }
  void step() { frame_step(startUp.hub.frameBuffer()); }

  FreshHome home;
  StartUp<PlatformHub> startUp;
};

TEST_F(FrameStep, TheScreenshotIsTheTenthDrawnFrameWithSkippedFramesBetween) {
  set_skip_max_frame(3);
  request_screenshot();
  int steps = 0;
  while (!file_exists("scr/screenshot_0.png") && steps < 100) {
    step();
    ++steps;
  }
  // Drawn frames are steps 1, 5, 9, ...: the tenth is step 37.
  EXPECT_EQ(steps, 37);
  EXPECT_EQ(screenshot_countdown, 0);
  EXPECT_EQ(screenshot_counter, 1);
}

TEST_F(FrameStep, EverySkipBoundDrawsOneFrameInBoundPlusOne) {
  run_options.atari_view_fps = 1;
  run_options.atari_speed_limiter = 0;
  for (int bound : {0, 1, 4}) {
    set_skip_max_frame(bound);
    pacer.drawn = 0;
    // Keep the window open so drawn frames add up, in either pacing.
    pacer.window_deadline = UINT32_MAX;
    pacer.window_start_us = clock_us();
    for (int i = 0; i < 10 * (bound + 1); ++i)
      step();
    EXPECT_EQ(pacer.drawn, 10u) << "bound " << bound;
  }
}

} // namespace
