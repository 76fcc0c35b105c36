/*
 * Drives the settings menu with scripted presses and checks the global run_options, the hardware
 * clock, the frame skip countdown, the text on screen and the saved file. As in the joystick menu,
 * edits wait for the menu button or a save and are dropped by A; committing also passes the clock
 * on to the hardware. Other tests load files directly, since a file may bring values the rows
 * cannot reach. One test runs both menus through a load that fails or is cancelled.
 */
#include <fcntl.h>

#include "JoysetFixture.hxx"
#include "files/files.hxx"
#include "hardware/clock.hxx"

namespace {

using SettingsMenu = JoysetTest;

// The cursor starts on "Load settings" (row 8); the setting rows are 0 to 7.
struct Values {
  // The rewind option, row 7, is not among these values, so a comparison of two Values says
  // nothing about it.
  int sound, fps, limiter, skip, render, flicker, clock;
  bool operator==(const Values& o) const {
    return sound == o.sound && fps == o.fps && limiter == o.limiter && skip == o.skip &&
           render == o.render && flicker == o.flicker && clock == o.clock;
  }
};
std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << "{" << v.sound << "," << v.fps << "," << v.limiter << "," << v.skip << ","
             << v.render << "," << v.flicker << "," << v.clock << "}";
}
Values live() {
  const RunOptions& r = run_options;
  return {
      r.atari_snd_enable.load(), r.atari_view_fps,     r.atari_speed_limiter, r.psp_skip_max_frame,
      r.atari_render_mode,       r.atari_flicker_mode, r.psp_cpu_clock};
}
// Changes the stored options only. A test that starts from another clock must also call
// hw_set_clock, or the hardware would still run at the old one.
void set_live(const Values& v) {
  run_options.atari_snd_enable = v.sound;
  run_options.atari_view_fps = v.fps;
  run_options.atari_speed_limiter = v.limiter;
  run_options.psp_skip_max_frame = v.skip;
  run_options.atari_render_mode = v.render;
  run_options.atari_flicker_mode = v.flicker;
  run_options.psp_cpu_clock = v.clock;
}
constexpr Values kDefaults = {1, 0, 60, 0, 0, 0, 400};

// The limiter is a ring of 0 to 60 in which 0 means none, and flicker is a ring of 0 to 3. Skip (0
// to 25) and clock (100 to 800, by tens) stop at their ends. B and X both step down, which is why
// X is used to test the lower end of skip.
TEST_F(SettingsMenu, RowSteps) {
  constexpr int kLimiter = 6, kSkip = 5, kRender = 4, kFlicker = 3, kClock = 2; // UPs from row 8
  struct Case {
    const char* what;
    Values before;
    int ups;
    int button;
    Values after;
    const char* shown; // at the row after the step
    int cells;
  } cases[] = {
      {"limiter LEFT at 0 gives 60",
       {1, 0, 0, 0, 0, 0, 400},
       kLimiter,
       kPadLeft,
       {1, 0, 60, 0, 0, 0, 400},
       "60 fps    ",
       10},
      {"limiter RIGHT at 60 gives no",
       kDefaults,
       kLimiter,
       kPadRight,
       {1, 0, 0, 0, 0, 0, 400},
       "no        ",
       10},
      {"limiter RIGHT at 59 gives 60",
       {1, 0, 59, 0, 0, 0, 400},
       kLimiter,
       kPadRight,
       kDefaults,
       "60 fps    ",
       10},
      {"limiter B acts as LEFT",
       kDefaults,
       kLimiter,
       kPadB,
       {1, 0, 59, 0, 0, 0, 400},
       "59 fps    ",
       10},
      {"skip stops at 25",
       {1, 0, 60, 25, 0, 0, 400},
       kSkip,
       kPadRight,
       {1, 0, 60, 25, 0, 0, 400},
       "25  ",
       4},
      {"skip stops at 0", kDefaults, kSkip, kPadX, kDefaults, "0   ", 4},
      {"render stays normal", kDefaults, kRender, kPadRight, kDefaults, "normal       ", 13},
      {"flicker 1 RIGHT shows average",
       {1, 0, 60, 0, 0, 1, 400},
       kFlicker,
       kPadRight,
       {1, 0, 60, 0, 0, 2, 400},
       "average      ",
       13},
      {"flicker after 3 comes 0",
       {1, 0, 60, 0, 0, 3, 400},
       kFlicker,
       kPadRight,
       kDefaults,
       "none         ",
       13},
      {"flicker before 0 comes 3",
       kDefaults,
       kFlicker,
       kPadLeft,
       {1, 0, 60, 0, 0, 3, 400},
       "phosphor     ",
       13},
      {"clock stops at 800",
       {1, 0, 60, 0, 0, 0, 800},
       kClock,
       kPadRight,
       {1, 0, 60, 0, 0, 0, 800},
       "800 ",
       4},
      {"clock stops at 100",
       {1, 0, 60, 0, 0, 0, 100},
       kClock,
       kPadLeft,
       {1, 0, 60, 0, 0, 0, 100},
       "100 ",
       4},
      {"clock steps by 10", kDefaults, kClock, kPadRight, {1, 0, 60, 0, 0, 0, 410}, "410 ", 4},
      {"sound toggles", kDefaults, 8, kPadRight, {0, 0, 60, 0, 0, 0, 400}, "no  ", 4},
      {"fps toggles", kDefaults, 7, kPadLeft, {1, 1, 60, 0, 0, 0, 400}, "yes ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    set_live(c.before);
    // Starts the hardware at the case's own clock, so the check below also holds for cases that
    // leave the clock row alone.
    hw_set_clock(c.before.clock);
    run_menu(settings_menu, join({times(c.ups, kPadUp), {c.button, kPadSelect}}));
    EXPECT_EQ(live(), c.after);
    EXPECT_EQ(hw_get_clock(), c.after.clock);
    // Row n is drawn at y = 5 + 10 * n and the step is made on row 8 - ups. For the limiter, 6 UPs
    // give row 2 and y = 25.
    EXPECT_EQ(ScreenCopy::shown(140, 85 - 10 * c.ups, c.cells), c.shown);
    TearDown();
  }
}

// The two RIGHTs on the rewind row cancel out; the one on the clock row would give 410 if it were
// committed.
TEST_F(SettingsMenu, ADropsTheChangesAndLeavesTheClock) {
  run_menu(settings_menu, {kPadUp, kPadRight, kPadRight, kPadUp, kPadRight, kPadA});
  EXPECT_EQ(live(), kDefaults);
  EXPECT_EQ(hw_get_clock(), 400);
}

TEST_F(SettingsMenu, CommitRestartsTheSkipCountdown) {
  // A start other than 0 makes the restart visible. Five UPs lead to the skip row.
  pacer.skip = 7;
  run_menu(settings_menu, {kPadUp, kPadUp, kPadUp, kPadUp, kPadUp, kPadRight, kPadSelect});
  EXPECT_EQ(run_options.psp_skip_max_frame, 1);
  EXPECT_EQ(pacer.skip, 0);
}

// The counter goes on after the newest screenshot on the card (0 without one).
TEST_F(SettingsMenu, ResetKeepsTheFrameSkipAndRestartsTheScreenshotCounter) {
  struct Case {
    const char* what;
    std::vector<int> buttons;
    bool shots; // screenshot_3 newest on the card
    int counter;
  } cases[] = {{"the row, then A", {kPadDown, kPadDown, kPadB, kPadA}, false, 0},
               {"R", {kPadR}, false, 0},
               {"R with screenshots", {kPadR}, true, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    mkdir("scr", 0777);
    // The cases share one home, so screenshots from an earlier case would otherwise set the
    // counter of a later one.
    for (int n : {0, 1, 2, 3})
      std::remove(("scr/screenshot_" + std::to_string(n) + ".png").c_str());
    if (c.shots) {
      time_t age = 0;
      for (int n : {1, 2, 0, 3}) { // written in this order
        const std::string path = "scr/screenshot_" + std::to_string(n) + ".png";
        write_file(path, "x");
        // The second entry is the modification time. Explicit times one second apart fix the
        // order, which files written this quickly might not show by themselves; screenshot_3 gets
        // the latest, so the counter goes on at 4.
        const timespec when[2] = {{2000000, 0}, {2000000 + age++, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
      }
    }
    // Every value with another setting to go to is off its default, and so are the clock and the
    // counter. After the reset only the skip of 5 is left.
    set_live({0, 1, 30, 5, 0, 2, 600});
    hw_set_clock(600);
    screenshot_counter = 7;
    run_menu(settings_menu, c.buttons);
    EXPECT_EQ(live(), (Values{1, 0, 60, 5, 0, 0, 400}));
    EXPECT_EQ(hw_get_clock(), 400);
    EXPECT_EQ(screenshot_counter, c.counter);
    TearDown();
  }
}

// The row just above "Load settings"; off also switches the buffer off, and the file keeps it.
TEST_F(SettingsMenu, RewindTogglesAndIsKeptPerGame) {
  mkdir("set", 0777);
  run_menu(settings_menu, {kPadUp, kPadRight, kPadSelect});
  EXPECT_EQ(run_options.atari_rewind, 0);
  EXPECT_EQ(ScreenCopy::shown(140, 75, 4), "no  ");
  EXPECT_EQ(save_set_file("set/default.set"), 0);
  EXPECT_NE(read_file("set/default.set").find("atari_rewind=0\n"), std::string::npos);
  // Brings rewind back to 1, so that the 0 after the load must come from the file.
  reset_settings();
  EXPECT_EQ(run_options.atari_rewind, 1);
  EXPECT_EQ(load_set_file("set/default.set"), 0);
  EXPECT_EQ(run_options.atari_rewind, 0);
}

TEST_F(SettingsMenu, AFilesSkipBoundRestartsTheSkipCounter) {
  write_file("skip.set", "psp_skip_max_frame=2\n");
  pacer.skip = 7;
  EXPECT_EQ(load_set_file("skip.set"), 0);
  EXPECT_EQ(run_options.psp_skip_max_frame, 2);
  EXPECT_EQ(pacer.skip, 0);
}

// An edit, then "Load ..." cancelled in the requester (A) or failed (the chosen file is a link
// to nothing), then the menu button: the edit is what is committed.
TEST_F(SettingsMenu, ALoadThatBringsNothingKeepsTheEditsOfBothMenus) {
  // Pointers to the menu, its cursor and one option let the same script run on both menus. The
  // edits are rewind from 1 to 0 and paddle speed from 2 to 3.
  struct Case {
    const char* what;
    void (*menu)();
    int* cursor;
    const char* folder;
    int* option;
    int edited; // after UP from the load row and RIGHT
  };
  const Case cases[] = {
      {"settings", settings_menu, &settings_menu_cursor, "set", &run_options.atari_rewind, 0},
      {"joystick", joystick_menu, &joystick_menu_cursor, "joy",
       &joystick_options.atari_paddle_speed, 3},
  };
  for (const Case& c : cases) {
    for (const bool cancelled : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (cancelled ? " cancelled" : " failed"));
      SetUp();
      mkdir(c.folder, 0777);
      // The requester lists ".." and the link; its cursor starts on entry 0.
      const std::string file = std::string(c.folder) + "/gone." + c.folder;
      std::remove(file.c_str()); // from the case before, in the same home
      // The link has a directory entry, so it can be chosen, but opening it fails because its
      // target does not exist.
      ASSERT_EQ(symlink("nowhere", file.c_str()), 0);
      // The requester's cursor is a global too; from entry 0, one DOWN reaches the link.
      file_cursor = 0;
      const int start = *c.cursor;
      // UP and RIGHT make the edit, DOWN returns to the load row and B opens the requester. An A
      // there closes just the requester, so the menu button at the end still has the edit to
      // commit.
      std::vector<std::vector<int>> chords = {{kPadUp}, {kPadRight}, {kPadDown}, {kPadB}};
      if (cancelled) {
        chords.push_back({kPadA});
      } else {
        chords.push_back({kPadDown});
        chords.push_back({kPadB});
      }
      chords.push_back({kPadSelect});
      run_screen(c.menu, chords);
      EXPECT_EQ(*c.option, c.edited);
      EXPECT_EQ(*c.cursor, start);
      if (!cancelled) {
        // The two menus put their messages in different places. Red marks a failure, where a
        // successful save is reported in yellow.
        EXPECT_TRUE(ScreenCopy::ever_shown(c.menu == settings_menu ? 170 : 180,
                                           c.menu == settings_menu ? 110 : 80, "Can't load file !",
                                           map_rgb(255, 0, 0)));
      }
      TearDown();
    }
  }
}

// The rows stop at 800, but a file may store more. Loading keeps the 1000 in the options and
// leaves the hardware at 400.
TEST_F(SettingsMenu, AFileClockOf1000IsStoredShownAndNotApplied) {
  write_file("fast.set", "psp_cpu_clock=1000\n");
  EXPECT_EQ(load_set_file("fast.set"), 0);
  EXPECT_EQ(run_options.psp_cpu_clock, 1000);
  EXPECT_EQ(hw_get_clock(), 400);
  run_menu(settings_menu, {kPadUp, kPadA});
  EXPECT_EQ(ScreenCopy::shown(140, 65, 4), "1000");
}

TEST_F(SettingsMenu, SaveSettingsCommitsAndWritesTheGamesFile) {
  mkdir("set", 0777);
  // Two UPs and LEFT bring the clock from 400 to 390, then three DOWNs lead to the save row, where
  // RIGHT works as a button too. The save commits, so the final A drops nothing.
  run_menu(settings_menu,
           {kPadUp, kPadUp, kPadLeft, kPadDown, kPadDown, kPadDown, kPadRight, kPadA});
  EXPECT_EQ(hw_get_clock(), 390);
  EXPECT_TRUE(ScreenCopy::ever_shown(170, 110, "File saved !", map_rgb(255, 255, 0)));
  EXPECT_EQ(read_file("set/default.set"),
            "psp_cpu_clock=390\npsp_skip_max_frame=0\natari_view_fps=0\natari_snd_enable=1\n"
            "atari_render_mode=0\natari_flicker_mode=0\natari_speed_limiter=60\natari_rewind=1\n");
}

TEST_F(SettingsMenu, SaveWithoutAFolderSaysSo) {
  // The set folder is not created here, and the save reports that instead of making the folder
  // itself.
  run_menu(settings_menu, {kPadDown, kPadX, kPadA});
  EXPECT_TRUE(ScreenCopy::ever_shown(170, 110, "Can't save file !", map_rgb(255, 0, 0)));
}

TEST_F(SettingsMenu, LInTheMainMenuOpensIt) {
  reset_frame_input();
  push(kPadA, false); // read by the first frame
  push(kPadA, false); // and by the main menu's wait for no button
  // L opens the settings on row 8, six UPs reach the limiter and LEFT takes it from 60 to 59. The
  // menu button returns to the main menu, which the last A closes.
  taps({kPadL, kPadUp, kPadUp, kPadUp, kPadUp, kPadUp, kPadUp, kPadLeft, kPadSelect, kPadA});
  frame_input();
  EXPECT_EQ(run_options.atari_speed_limiter, 59);
}

} // namespace
