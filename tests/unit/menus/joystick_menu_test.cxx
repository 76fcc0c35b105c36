/*
 * Feeds scripted pad presses to the joystick options menu and checks what that leaves in the
 * global joystick_options, on the recorded screens and in the saved file. Edits stay pending while
 * the menu is open: the menu button, Back to Menu or a save commits them, and A discards them. The
 * cursor is a global that outlives a run, so the meaning of a script's first UP or DOWN depends on
 * the row where the cursor was left.
 */
#include "JoysetFixture.hxx"

namespace {

using JoystickMenu = JoysetTest;

// The cursor starts on "Load joystick" (row 6); the option rows are 0 to 5.
struct Options {
  int player, swap, period, auto_fire, paddle, speed;
  bool operator==(const Options& o) const {
    return player == o.player && swap == o.swap && period == o.period && auto_fire == o.auto_fire &&
           paddle == o.paddle && speed == o.speed;
  }
};
std::ostream& operator<<(std::ostream& out, const Options& o) {
  return out << "{" << o.player << "," << o.swap << "," << o.period << "," << o.auto_fire << ","
             << o.paddle << "," << o.speed << "}";
}
Options live() {
  const JoystickOptions& j = joystick_options;
  return {j.active_joystick, j.psp_reverse_analog,  j.atari_auto_fire_period,
          j.auto_fire_mode,  j.atari_paddle_enable, j.atari_paddle_speed};
}
constexpr Options kDefaults = {0, 0, 10, 0, 1, 2};

// everyRow ends on row 5 with {1, 1, 11, 1, 0, 3}; B and X change an option row as LEFT and RIGHT
// do. The first case then toggles the paddle a second time before A. Back to Menu takes six UPs
// from there: five reach row 0 and the sixth wraps to the last row.
TEST_F(JoystickMenu, EditsAndHowTheyAreKeptOrDropped) {
  // Every option row from the top, each changed once.
  const std::vector<int> everyRow = join({times(6, kPadUp),
                                          {kPadRight, kPadDown, kPadLeft, kPadDown, kPadRight,
                                           kPadDown, kPadB, kPadDown, kPadX, kPadDown, kPadRight}});
  // The period stops at its ends, while the speed wraps within 1 to 3. The two reset cases hold no
  // menu button: a reset reaches the live options at once, so a following A has nothing to drop.
  struct Case {
    const char* what;
    Options before;
    std::vector<int> buttons;
    Options after;
  } cases[] = {
      {"A drops several toggles", kDefaults, join({everyRow, {kPadUp, kPadRight, kPadA}}),
       kDefaults},
      {"the menu button keeps them",
       kDefaults,
       join({everyRow, {kPadSelect}}),
       {1, 1, 11, 1, 0, 3}},
      {"Back to Menu keeps them",
       kDefaults,
       join({everyRow, times(6, kPadUp), {kPadB}}),
       {1, 1, 11, 1, 0, 3}},
      {"the period stops at 19",
       {0, 0, 19, 0, 1, 2},
       {kPadUp, kPadUp, kPadUp, kPadUp, kPadRight, kPadSelect},
       {0, 0, 19, 0, 1, 2}},
      {"the period stops at 0",
       {0, 0, 0, 0, 1, 2},
       {kPadUp, kPadUp, kPadUp, kPadUp, kPadLeft, kPadSelect},
       {0, 0, 0, 0, 1, 2}},
      {"the speed goes from 3 to 1",
       {0, 0, 10, 0, 1, 3},
       {kPadUp, kPadRight, kPadSelect},
       {0, 0, 10, 0, 1, 1}},
      {"and from 1 to 3", {0, 0, 10, 0, 1, 1}, {kPadUp, kPadLeft, kPadSelect}, {0, 0, 10, 0, 1, 3}},
      {"R resets and keeps the defaults",
       {1, 1, 3, 0, 0, 3},
       {kPadUp, kPadRight, kPadR},
       kDefaults},
      {"Reset joystick then A keeps the defaults",
       {1, 1, 3, 0, 0, 3},
       {kPadDown, kPadDown, kPadB, kPadA},
       kDefaults},
  };
  // Each case gets its own SetUp and TearDown inside the ones the framework runs around the test,
  // so the fixture must bear two SetUps in a row at the start and two TearDowns in a row at the
  // end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    joystick_options.active_joystick = c.before.player;
    joystick_options.psp_reverse_analog = c.before.swap;
    joystick_options.atari_auto_fire_period = c.before.period;
    joystick_options.auto_fire_mode = c.before.auto_fire;
    joystick_options.atari_paddle_enable = c.before.paddle;
    joystick_options.atari_paddle_speed = c.before.speed;
    run_menu(joystick_menu, c.buttons);
    EXPECT_EQ(live(), c.after);
    TearDown();
  }
}

// Row n is drawn at y = 5 + 10 * n. The player and the period are shown one higher than stored, so
// 1 reads "player 2" and 0 reads "1". The trailing spaces are part of the check.
TEST_F(JoystickMenu, ValuesAsShown) {
  joystick_options.active_joystick = 1;
  joystick_options.psp_reverse_analog = 1;
  joystick_options.atari_auto_fire_period = 0;
  run_menu(joystick_menu, {kPadY, kPadA});
  const struct {
    int y, cells;
    const char* shown;
  } rows[] = {{5, 10, "player 2  "}, {15, 4, "yes "}, {25, 7, "1      "},
              {35, 3, "no "},        {45, 3, "yes"},  {55, 10, "2         "}};
  for (const auto& row : rows)
    EXPECT_EQ(ScreenCopy::shown(140, row.y, row.cells), row.shown) << row.y;
}

// A loaded speed is not forced into 1 to 3. RIGHT takes 7 past the top and so to 1, while LEFT and
// B just subtract one.
TEST_F(JoystickMenu, ASpeedOfSevenFromAFileIsShownRightGivesOneLeftSix) {
  const std::pair<int, int> steps[] = {{kPadRight, 1}, {kPadLeft, 6}, {kPadB, 6}};
  for (const auto& [button, after] : steps) {
    SCOPED_TRACE(button);
    write_file("seven.joy", "atari_paddle_speed=7\n");
    ASSERT_EQ(load_joy_file("seven.joy"), 0);
    EXPECT_EQ(joystick_options.atari_paddle_speed, 7);
    // The run before ended on the speed row, so the cursor has to go back for the UP below to
    // reach row 5 again.
    joystick_menu_cursor = 6;
    // A leaves the 7 untouched but the cursor on row 5, where the next run presses its button
    // without moving first.
    run_menu(joystick_menu, {kPadUp, kPadA});
    EXPECT_EQ(ScreenCopy::shown(140, 55, 10), "7         ");
    run_menu(joystick_menu, {button, kPadSelect});
    EXPECT_EQ(joystick_options.atari_paddle_speed, after);
  }
}

TEST_F(JoystickMenu, CommittingAutoFireOffReleasesTheFireItPressed) {
  set_auto_fire(1);
  auto_fire_step(TestClock::ms * 1000);
  auto_fire_step(TestClock::ms * 1000 + 2000000);
  // The fire must be down before the menu opens, or the final check for 0 would prove nothing.
  ASSERT_EQ(event(kIdJ0Fire), 1);
  joystick_menu_cursor = 3;
  run_menu(joystick_menu, {kPadRight, kPadSelect});
  EXPECT_EQ(joystick_options.auto_fire_mode, 0);
  EXPECT_EQ(event(kIdJ0Fire), 0);
}

TEST_F(JoystickMenu, SaveJoystickCommitsAndWritesTheGamesFile) {
  mkdir("joy", 0777);
  // The save on row 7 commits first, so the closing A no longer drops the speed of 3.
  run_menu(joystick_menu, {kPadUp, kPadRight, kPadDown, kPadDown, kPadX, kPadA});
  EXPECT_EQ(joystick_options.atari_paddle_speed, 3);
  EXPECT_TRUE(ScreenCopy::ever_shown(180, 80, "File saved !", map_rgb(255, 255, 0)));
  EXPECT_EQ(read_file("joy/default.joy"), "psp_reverse_analog=0\natari_auto_fire_period=10\n"
                                          "atari_paddle_speed=3\natari_paddle_enable=1\n");
}

TEST_F(JoystickMenu, MainMenuRowOpensIt) {
  // The whole visit is queued in advance because the single frame_input call runs both menus until
  // the last A.
  reset_frame_input();
  // Main menu from "Load Rom" down to "Joystick"; there UP to the speed, RIGHT, the menu
  // button; back in the main menu up to "Load Rom" again and A.
  push(kPadA, false); // read by the first frame
  push(kPadA, false); // and by the main menu's wait for no button
  taps({kPadDown, kPadDown, kPadDown, kPadDown});
  taps({kPadB, kPadUp, kPadRight, kPadSelect});
  taps({kPadUp, kPadUp, kPadUp, kPadUp});
  taps({kPadA});
  frame_input();
  EXPECT_EQ(joystick_options.atari_paddle_speed, 3);
}

} // namespace
