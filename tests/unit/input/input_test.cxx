#include "KeysFixture.hxx"

namespace {

using Input = KeysTest;

TEST_F(Input, FirstFrameOnlyOpensTheMenuAndResetsTheInput) {
  paddle_resistance[0] = kPaddleMin;
  pass_first_frame(); // the menu took every button event
  EXPECT_EQ(paddle_resistance[0], kPaddleCentre);
  SDL_Event left;
  EXPECT_EQ(SDL_PollEvent(&left), 0);
  // Later frames read the buttons and deliver their presses.
  push(kPadX, true);
  frame_input();
  EXPECT_EQ(event(kIdJ0Fire), 1);
}

TEST_F(Input, PadDrivesTheStickUnlessSwapped) {
  struct Case {
    int reverse;
    int button;
    int id;
    int otherPlayersId;
  } cases[] = {
      {0, kPadUp, kIdJ0Up, kIdJ1Up},       {0, kPadRight, kIdJ0Right, kIdJ1Right},
      {0, kPadDown, kIdJ0Down, kIdJ1Down}, {0, kPadLeft, kIdJ0Left, kIdJ1Left},
      {1, kPadUp, kIdJ1Up, kIdJ0Up},       {1, kPadRight, kIdJ1Right, kIdJ0Right},
      {1, kPadDown, kIdJ1Down, kIdJ0Down}, {1, kPadLeft, kIdJ1Left, kIdJ0Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reverse " << c.reverse << " button " << c.button);
    joystick_options.psp_reverse_analog = c.reverse;
    push(c.button, true);
    frame_input();
    EXPECT_EQ(event(c.id), 1);
    EXPECT_EQ(event(c.otherPlayersId), 0);
    push(c.button, false);
    frames(2);
    EXPECT_EQ(event(c.id), 0);
  }
}

TEST_F(Input, ReleaseComesOneFrameAfterItIsSeen) {
  taps({kPadX}); // both edges before the next frame
  frame_input();
  EXPECT_EQ(event(kIdJ0Fire), 1);
  EXPECT_EQ(event(kIdP0Fire), 1);
  frame_input(); // reads the release
  EXPECT_EQ(event(kIdJ0Fire), 1);
  frame_input();
  EXPECT_EQ(event(kIdJ0Fire), 0);
  EXPECT_EQ(event(kIdP0Fire), 0);
}

// A key held when the menu opens is let go in the game, since its release goes to the menu.
TEST_F(Input, OpeningTheMenuReleasesWhatHeldKeysPressed) {
  push(kPadX, true);
  frame_input();
  ASSERT_EQ(event(kIdJ0Fire), 1);
  push(kPadSelect, true);
  push(kPadX, false);
  push(kPadSelect, false);
  push(kPadA, true); // closes the menu
  push(kPadA, false);
  frame_input();
  EXPECT_EQ(event(kIdJ0Fire), 0);
  EXPECT_EQ(event(kIdP0Fire), 0);
  frames(2);
  EXPECT_EQ(event(kIdJ0Fire), 0);
}

TEST_F(Input, ReleaseUndoesWhatThePressSentEvenAfterTheShiftChanged) {
  push(kPadX, true);
  frame_input();
  push(kPadR, true);
  frame_input();
  push(kPadX, false);
  frames(2);
  EXPECT_EQ(event(kIdJ0Fire), 0);
  EXPECT_EQ(joystick_options.auto_fire_mode, 0);
  // With R still held, X now sends the right set's C_AUTOFIRE.
  push(kPadX, true);
  frame_input();
  EXPECT_EQ(joystick_options.auto_fire_mode, 1);
  EXPECT_EQ(event(kIdJ0Fire), 0);
}

TEST_F(Input, PlayerTwoTakesTheFirstPlayersInputs) {
  joystick_options.active_joystick = 1;
  push(kPadX, true);
  frame_input();
  EXPECT_EQ(event(kIdJ1Fire), 1);
  EXPECT_EQ(event(kIdP1Fire), 1);
  EXPECT_EQ(event(kIdJ0Fire), 0);
  EXPECT_EQ(event(kIdP0Fire), 0);
}

TEST_F(Input, HotkeysRunAtMostOncePerSecond) {
  // L shifts to the left set, whose A is C_FPS.
  push(kPadL, true);
  frame_input();
  struct Step {
    uInt32 afterMs;
    int fps;
  } steps[] = {{0, 1}, {999, 1}, {1, 1}, {1, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.afterMs);
    advance(step.afterMs);
    push(kPadA, true);
    frame_input();
    EXPECT_EQ(run_options.atari_view_fps, step.fps);
    push(kPadA, false);
    frames(2);
  }
}

// L with the pad's LEFT holds the rewind key, swapped or not: as long as LEFT is held (like any
// key, it lets go of what it pressed even when L went first), and taken again at once (no
// hotkey gap); with the setting off it does nothing.
TEST_F(Input, LWithLeftHoldsRewindWhileHeld) {
  for (int reverse : {0, 1}) {
    SCOPED_TRACE(reverse);
    joystick_options.psp_reverse_analog = reverse;
    for (int lFirst = 0; lFirst < 2; ++lFirst) {
      push(kPadL, true);
      push(kPadLeft, true);
      frames(2); // one event per frame
      EXPECT_TRUE(rewind_wanted());
      frames(3);
      EXPECT_TRUE(rewind_wanted()) << "held, not pressed once";
      EXPECT_EQ(event(kIdJ0Left) + event(kIdJ1Left), 0) << "the stick stays";
      if (lFirst) push(kPadL, false);
      frames(2);
      EXPECT_TRUE(rewind_wanted());
      push(kPadLeft, false);
      if (!lFirst) push(kPadL, false);
      frames(3);
      EXPECT_FALSE(rewind_wanted());
    }
  }
  run_options.atari_rewind = 0;
  push(kPadL, true);
  push(kPadLeft, true);
  frames(2);
  EXPECT_FALSE(rewind_wanted());
}

TEST_F(Input, HotkeyActions) {
  struct Case {
    int id;
    int before;
    int* option;
    int after;
  } cases[] = {
      {kIdFps, 0, &run_options.atari_view_fps, 1},
      {kIdFps, 1, &run_options.atari_view_fps, 0},
      {kIdJoy, 0, &joystick_options.psp_reverse_analog, 1},
      {kIdRender, 0, &run_options.atari_render_mode, 0},
      {kIdAutoFire, 0, &joystick_options.auto_fire_mode, 1},
      {kIdAutoFire, 1, &joystick_options.auto_fire_mode, 0},
      {kIdIncFire, 10, &joystick_options.atari_auto_fire_period, 11},
      {kIdIncFire, 19, &joystick_options.atari_auto_fire_period, 19},
      {kIdDecFire, 10, &joystick_options.atari_auto_fire_period, 9},
      {kIdDecFire, 0, &joystick_options.atari_auto_fire_period, 0},
      {kIdDecFire, 25, &joystick_options.atari_auto_fire_period, 24}, // read from a file
  };
  for (const Case& c : cases) {
    char name[16];
    SCOPED_TRACE(testing::Message() << key_id_name(c.id, name) << " from " << c.before);
    advance(1001);
    *c.option = c.before;
    send_key(c.id, false);
    EXPECT_EQ(*c.option, c.before) << "releases do nothing";
    send_key(c.id, true);
    EXPECT_EQ(*c.option, c.after);
  }
}

TEST_F(Input, IdsOutsideTheTableAreIgnored) {
  for (int id : {kIdUnassigned, kIdShiftLeft, int(kIdCount), 1000}) {
    send_key(id, true);
    for (int type = 0; type < Event::LastType; ++type)
      EXPECT_EQ(event(type), 0) << id << " set " << type;
  }
}

TEST_F(Input, AutoFireTogglesFirePeriodPlusOneTimesASecond) {
  joystick_options.atari_auto_fire_period = 10;
  set_auto_fire(1);
  const uInt32 start = TestClock::ms * 1000;
  struct Step {
    uInt32 at;
    int fire;
  } steps[] = {
      {start, 0},          // sends the state 0 and turns it to 1
      {start + 90909, 0},  // not more than 1000000 / 11 yet
      {start + 90910, 1},  //
      {start + 181819, 1}, //
      {start + 181820, 0}, //
      {start + 100, 1},    // a time before the last toggle toggles at once
  };
  emu_set_event(kIdJ0Fire, 7);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at - start);
    auto_fire_step(step.at);
    EXPECT_EQ(event(kIdJ0Fire), step.fire);
    EXPECT_EQ(event(kIdP0Fire), step.fire);
  }
}

TEST_F(Input, AutoFireOfPlayerTwoIsItsFire) {
  joystick_options.active_joystick = 1;
  set_auto_fire(1);
  joystick_options.auto_fire_state = 1;
  auto_fire_step(TestClock::ms * 1000);
  EXPECT_EQ(event(kIdJ1Fire), 1);
  EXPECT_EQ(event(kIdJ0Fire), 0);
}

// Toggles alternate release and press from the first; the fire of a button held before any
// toggle is not auto-fire's to release.
TEST_F(Input, AutoFireOffWhilePressedReleasesAtOnce) {
  struct Case {
    int toggles;
    int fire_before_off;
  } cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggles);
    reset_joystick_options();
    emu_set_event(kIdJ0Fire, 1);
    set_auto_fire(1);
    for (int toggle = 0; toggle < c.toggles; ++toggle)
      auto_fire_step(TestClock::ms * 1000 + 2000000u * uInt32(toggle + 1));
    TestClock::ms += 10000;
    ASSERT_EQ(event(kIdJ0Fire), c.fire_before_off);
    set_auto_fire(0);
    EXPECT_EQ(joystick_options.auto_fire_mode, 0);
    EXPECT_EQ(joystick_options.auto_fire_state, 0);
    EXPECT_EQ(event(kIdJ0Fire), c.toggles == 0 ? 1 : 0);
    EXPECT_EQ(event(kIdP0Fire), 0);
  }
}

TEST_F(Input, HeldLeftTurnsPaddleZeroUpToItsLimit) {
  push(kPadLeft, true);
  for (int frame = 1; frame <= 26; ++frame) {
    frame_input();
    const int expected = std::min(kPaddleCentre + 20000 * frame, kPaddleMax);
    ASSERT_EQ(paddle_resistance[0], expected) << frame;
    ASSERT_EQ(event(kIdP0Resistance), expected) << frame;
  }
  EXPECT_EQ(paddle_resistance[0], kPaddleMax);
  EXPECT_EQ(event(kIdJ0Left), 1); // the press still moves the joystick
}

TEST_F(Input, PaddleSteps) {
  struct Case {
    const char* what;
    int button;
    int speed;
    int enable;
    int player;
    int paddle;
    int change;
  } cases[] = {
      {"right lowers", kPadRight, 2, 1, 0, 0, -20000},
      {"speed 3", kPadLeft, 3, 1, 0, 0, 30000},
      {"player 2 turns paddle 1", kPadLeft, 1, 1, 1, 1, 10000},
      {"player 2 right", kPadRight, 2, 1, 1, 1, -20000},
      {"off", kPadLeft, 2, 0, 0, 0, 0},
      {"up is no paddle key", kPadUp, 2, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_input_state();
    joystick_options.atari_paddle_speed = c.speed;
    joystick_options.atari_paddle_enable = c.enable;
    joystick_options.active_joystick = c.player;
    push(c.button, true);
    frame_input();
    EXPECT_EQ(paddle_resistance[c.paddle], kPaddleCentre + c.change);
    EXPECT_EQ(paddle_resistance[1 - c.paddle], kPaddleCentre);
    push(c.button, false);
    frames(2);
  }
}

} // namespace
