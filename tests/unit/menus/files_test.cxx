/*
 * Checks how joystick (".joy") and settings (".set") files are written and read as lines of
 * key=value. The tests set the global option structs, save or load a file in the scratch
 * directory, and compare either the raw bytes or the structs. They also cover the CPU clock that a
 * settings file applies to the hardware, failed saves, and loading through the file requester.
 */
#include "JoysetFixture.hxx"
#include "files/files.hxx"
#include "menus/requester.hxx"

namespace {

using JoysetFiles = JoysetTest;

// Both texts fix the order of the keys as well as the default values, so a reordered or renamed
// key fails the comparison.
constexpr const char* kDefaultJoy =
    "psp_reverse_analog=0\natari_auto_fire_period=10\natari_paddle_speed=2\n"
    "atari_paddle_enable=1\n";
constexpr const char* kDefaultSet =
    "psp_cpu_clock=400\npsp_skip_max_frame=0\natari_view_fps=0\natari_snd_enable=1\n"
    "atari_render_mode=0\natari_flicker_mode=0\natari_speed_limiter=60\natari_rewind=1\n";

TEST_F(JoysetFiles, DefaultsAreWrittenInTheFilesKeyOrder) {
  ASSERT_EQ(save_joy_file("a.joy"), 0);
  EXPECT_EQ(read_file("a.joy"), kDefaultJoy);
  ASSERT_EQ(save_set_file("a.set"), 0);
  EXPECT_EQ(read_file("a.set"), kDefaultSet);
}

// Values such as -4 and 1000 are stored and loaded as they are, without being brought into a
// range. Saving the loaded options to a second file and comparing the two covers the fields that
// are not checked one by one.
TEST_F(JoysetFiles, WrittenFilesReadBackByteForByte) {
  joystick_options.active_joystick = 1;
  joystick_options.psp_reverse_analog = 1;
  joystick_options.atari_auto_fire_period = -4;
  joystick_options.auto_fire_mode = 1;
  joystick_options.atari_paddle_enable = 0;
  joystick_options.atari_paddle_speed = 77;
  run_options.psp_cpu_clock = 1000;
  run_options.psp_skip_max_frame = 25;
  run_options.atari_snd_enable = 0;
  run_options.atari_flicker_mode = 9;
  run_options.atari_speed_limiter = -1;
  ASSERT_EQ(save_joy_file("a.joy"), 0);
  ASSERT_EQ(save_set_file("a.set"), 0);
  reset_joystick_options();
  reset_settings();
  // Cleared by hand after the reset, so that the 25 in the second file can only come from loading
  // the first.
  run_options.psp_skip_max_frame = 0;
  ASSERT_EQ(load_joy_file("a.joy"), 0);
  ASSERT_EQ(load_set_file("a.set"), 0);
  EXPECT_EQ(joystick_options.atari_paddle_speed, 77);
  EXPECT_EQ(joystick_options.active_joystick, 0) << "not stored";
  EXPECT_EQ(joystick_options.auto_fire_mode, 0) << "not stored";
  EXPECT_EQ(run_options.atari_speed_limiter, -1);
  ASSERT_EQ(save_joy_file("b.joy"), 0);
  ASSERT_EQ(save_set_file("b.set"), 0);
  EXPECT_EQ(read_file("b.joy"), read_file("a.joy"));
  EXPECT_EQ(read_file("b.set"), read_file("a.set"));
  EXPECT_EQ(read_file("b.joy"), "psp_reverse_analog=1\natari_auto_fire_period=-4\n"
                                "atari_paddle_speed=77\natari_paddle_enable=0\n");
}

// The defaults are speed 2 and period 10, so these numbers in a case mean that its line had no
// effect. In "==3" the value is "=3", which strtol reads as 0. Text after a CR is dropped up to
// the LF, so the period stays 10. In the last case "x=" and 509 spaces fill one piece of 511
// characters, and the rest is read as a line of its own.
TEST_F(JoysetFiles, LineRules) {
  struct Case {
    const char* what;
    std::string text;
    int speed;  // atari_paddle_speed of the ".joy" file
    int period; // atari_auto_fire_period
  } cases[] = {
      {"keys are case-blind", "ATARI_Paddle_Speed=3\n", 3, 10},
      {"the last line wins", "atari_paddle_speed=3\natari_paddle_speed=1\n", 1, 10},
      {"comments are skipped", "#atari_paddle_speed=3\n", 2, 10},
      {"lines without '=' are skipped", "atari_paddle_speed 3\n\n", 2, 10},
      {"unknown keys are ignored", "atari_paddle=3\n=4\npsp_cpu_clock=5\n", 2, 10},
      {"CR ends a line", "atari_paddle_speed=3\ratari_auto_fire_period=4\r\n", 3, 10},
      {"values as strtol reads them", "atari_paddle_speed=7x\natari_auto_fire_period=x\n", 7, 0},
      {"a key ends at the first '='", "atari_paddle_speed==3\n", 0, 10},
      {"a line is read 511 characters at a time",
       "x=" + std::string(509, ' ') + "atari_paddle_speed=3\n", 3, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_joystick_options();
    write_file("rules.joy", c.text);
    ASSERT_EQ(load_joy_file("rules.joy"), 0);
    EXPECT_EQ(joystick_options.atari_paddle_speed, c.speed);
    EXPECT_EQ(joystick_options.atari_auto_fire_period, c.period);
  }
}

// A key of the other kind of file is ignored, so the paddle speed keeps its default of 2, and the
// commented-out clock stays at 400.
TEST_F(JoysetFiles, SettingsKeysAreTheirOwn) {
  write_file("g.set", "ATARI_FLICKER_MODE=2\n# psp_cpu_clock=500\natari_paddle_speed=3\n"
                      "psp_skip_max_frame=4\r\nbad line\n");
  ASSERT_EQ(load_set_file("g.set"), 0);
  EXPECT_EQ(run_options.atari_flicker_mode, 2);
  EXPECT_EQ(run_options.psp_skip_max_frame, 4);
  EXPECT_EQ(run_options.psp_cpu_clock, 400);
  EXPECT_EQ(joystick_options.atari_paddle_speed, 2);
}

TEST_F(JoysetFiles, MissingFilesChangeNothing) {
  // Neither value is the default, so a loader that reset the options before failing to open its
  // file would be noticed.
  joystick_options.atari_paddle_speed = 3;
  run_options.atari_flicker_mode = 1;
  EXPECT_EQ(load_joy_file("missing.joy"), 1);
  EXPECT_EQ(load_set_file("missing.set"), 0) << "always a success";
  EXPECT_EQ(joystick_options.atari_paddle_speed, 3);
  EXPECT_EQ(run_options.atari_flicker_mode, 1);
}

// The option keeps the number from the file even when the hardware refuses it: 1000 and 90 are
// stored, but the clock stays at the 400 set before each case.
TEST_F(JoysetFiles, ASettingsFileAppliesItsClockWhenTheHardwareTakesIt) {
  struct Case {
    int clock;
    int applied;
  } cases[] = {{600, 600}, {1000, 400}, {90, 400}, {800, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    hw_set_clock(400);
    write_file("c.set", "psp_cpu_clock=" + std::to_string(c.clock) + "\n");
    ASSERT_EQ(load_set_file("c.set"), 0);
    EXPECT_EQ(run_options.psp_cpu_clock, c.clock);
    EXPECT_EQ(hw_get_clock(), c.applied);
  }
}

// On a full card the write stops part-way; the old file stays whole and nothing else is left.
TEST_F(JoysetFiles, AFailedSaveLeavesTheOldFile) {
  struct Case {
    const char* path;
    int (*save)(const char*);
  } cases[] = {{"game.joy", save_joy_file}, {"game.set", save_set_file}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    write_file(c.path, "old");
    joystick_options.atari_paddle_speed = 3;
    {
      // Both files need more than 16 bytes, so the write fails part-way. The block ends the limit
      // before the next case writes its own file.
      FileSizeLimit limit(16);
      EXPECT_EQ(c.save(c.path), 1);
    }
    EXPECT_EQ(read_file(c.path), "old");
    std::remove(c.path);
    // With the target removed, an empty directory shows that the failed save left no partial file
    // under another name.
    EXPECT_TRUE(home.names().empty());
  }
  EXPECT_EQ(save_joy_file("no/such/folder.joy"), 1);
  EXPECT_TRUE(home.names().empty());
}

TEST_F(JoysetFiles, TheRequesterLoadsBothKinds) {
  write_file("x.joy", "atari_paddle_speed=3\n");
  write_file("x.set", "atari_flicker_mode=3\n");
  // Success is 1 here, while load_joy_file and load_set_file return 0 for it.
  EXPECT_EQ(load_chosen_file("x.joy", kFileJoystick), 1);
  EXPECT_EQ(load_chosen_file("x.set", kFileSettings), 1);
  EXPECT_EQ(joystick_options.atari_paddle_speed, 3);
  EXPECT_EQ(run_options.atari_flicker_mode, 3);
}

} // namespace
