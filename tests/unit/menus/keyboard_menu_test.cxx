/*
 * Checks the names and stepping order of key ids, then drives the keyboard menu with scripted
 * presses and compares the resulting key map with its defaults. The map has a standard, a left and
 * a right set; a change is reported as NAME=id, with L_ or R_ in front for the latter two. As the
 * map, the menu cursor and the chosen set are globals, each run starts from values put there by
 * SetUp.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "input/KeysFixture.hxx"
#include "input/osk.hxx"
#include "shared/DefaultSkin.hxx"

namespace {

// The ids form a ring from -3 (R MAPPING) to 39 (Rewind). A step that lands outside goes to the
// opposite end however far out it is: 99 + 1 gives -3, and -50 + 1 gives 39.
TEST(KeyIds, NamesAndRowStepsWrapBetweenRMappingAndRewind) {
  struct Case {
    int id;
    int step;
    const char* shown;
  } cases[] = {
      {kIdShiftRight, -1, "Rewind"},
      {kIdScreen, +1, "Rewind"},
      {kIdRewind, +1, "R MAPPING"},
      {kIdShiftRight, +1, "L MAPPING"},
      {kIdShiftLeft, +1, "UNASSIGNED"},
      {kIdUnassigned, +1, "None"},
      {kIdBlackWhite, -1, "Color"},
      {kIdP0Fire, -1, "P0_Resistance"},
      {kIdP3Fire, +1, "C_FPS"},
      {99, +1, "R MAPPING"},
      {-50, +1, "Rewind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " stepped " << c.step);
    char buffer[16];
    EXPECT_STREQ(key_id_name(step_key_id(c.id, c.step), buffer), c.shown);
  }
}

TEST(KeyIds, ValuesOutsideTheTableAreShownAsKeys) {
  // The values just above and just below the table, and the one with the longest text: "KEY
  // -2147483648" is 15 characters, which with the terminator fills the buffer of 16 exactly.
  for (int id : {int(kIdCount), -4, INT_MIN}) {
    char buffer[16];
    EXPECT_EQ(std::string(key_id_name(id, buffer)), "KEY " + std::to_string(id));
  }
}

// Buttons reach the menu through SDL's queue; the clock moves 100 ms at every reading, so a
// button pressed again counts as a new press.
class KeyboardMenu : public KeysTest {
protected:
  // The menu shows the skin's name.
  static void SetUpTestSuite() {
    KeysTest::SetUpTestSuite();
    with_default_skin(load_keyboard_skin);
  }
  void SetUp() override {
    KeysTest::SetUp();
    TestClock::stepPerRead = 100;
    keyboard_menu_cursor = 17;
    keyboard_menu_set = kSetStandard;
  }
};

// The menu has 22 rows. One UP from row 17 is JOY_RIGHT, 14 by default, so RIGHT gives 15 and LEFT
// 13. Six DOWNs pass 18 to 21, wrap to 0 and stop on Mapping, row 1; fifteen more reach JOY_RIGHT
// again. Mapping goes from standard to left with RIGHT and back round to right with B.
TEST_F(KeyboardMenu, EditsAndHowTheyAreKeptOrDropped) {
  struct Entry {
    int set;
    int key;
    int id;
  };
  struct Case {
    const char* what;
    std::vector<Entry> before;
    std::vector<int> buttons;
    std::vector<std::string> changes;
  } cases[] = {
      {"A drops the edits", {}, {kPadUp, kPadRight, kPadA}, {}},
      {"the menu button keeps them", {}, {kPadUp, kPadRight, kPadSelect}, {"JOY_RIGHT=15"}},
      {"Back to Menu keeps them",
       {},
       join({{kPadUp, kPadRight}, times(5, kPadDown), {kPadX}}),
       {"JOY_RIGHT=15"}},
      {"B and X leave key rows alone", {}, {kPadUp, kPadX, kPadB, kPadSelect}, {}},
      {"R edits the left set", {}, {kPadR, kPadUp, kPadLeft, kPadSelect}, {"L_JOY_RIGHT=13"}},
      {"L edits the right set", {}, {kPadL, kPadUp, kPadLeft, kPadSelect}, {"R_JOY_RIGHT=13"}},
      {"Mapping RIGHT edits the left set",
       {},
       join({times(6, kPadDown), {kPadRight}, times(15, kPadDown), {kPadLeft, kPadSelect}}),
       {"L_JOY_RIGHT=13"}},
      {"Mapping B edits the right set",
       {},
       join({times(6, kPadDown), {kPadB}, times(15, kPadDown), {kPadLeft, kPadSelect}}),
       {"R_JOY_RIGHT=13"}},
      {"a shift key stays a shift key in every set",
       {},
       join({times(7, kPadUp), {kPadLeft, kPadSelect}}),
       {"LTRIGGER=-3", "L_LTRIGGER=-3", "R_LTRIGGER=-3"}},
      {"a key row wraps from -3 to 39",
       {},
       join({times(6, kPadUp), {kPadLeft, kPadSelect}}),
       {"RTRIGGER=39"}},
      {"Reset Keyboard restores the live sets",
       {{kSetStandard, kKeyX, 0}},
       join({times(3, kPadDown), {kPadX, kPadA}}),
       {}},
      {"Set Hotkeys restores the hotkeys only",
       {{kSetStandard, kKeyY, 0}, {kSetLeft, kKeyY, 0}},
       join({times(2, kPadDown), {kPadB, kPadA}}),
       {"Y=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the cursor back on row 17 and the menu back on the standard set, which the buttons of
    // the case before may have moved.
    SetUp();
    for (const Entry& entry : c.before)
      key_map.ids[entry.set][entry.key] = entry.id;
    run_menu(keyboard_menu, c.buttons);
    EXPECT_EQ(changes_from_defaults(), c.changes);
  }
}

TEST_F(KeyboardMenu, SaveKeyboardCommitsAndWritesTheGamesFile) {
  ScratchDir dir;
  // With a null buffer getcwd allocates the path, hence the free at the end.
  char* previous = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  mkdir("kbd", 0777);
  run_menu(keyboard_menu, {kPadUp, kPadRight, kPadDown, kPadDown, kPadX, kPadA});
  EXPECT_EQ(changes_from_defaults(), std::vector<std::string>{"JOY_RIGHT=15"});
  // Clears the edit from memory, so that the check after the load can pass only if the file holds
  // it.
  reset_key_map();
  EXPECT_EQ(load_kbd_file("kbd/default.kbd"), 0);
  EXPECT_EQ(changes_from_defaults(), std::vector<std::string>{"JOY_RIGHT=15"});
  // Leaves the scratch directory before dir goes out of scope.
  EXPECT_EQ(chdir(previous), 0);
  std::free(previous);
}

} // namespace
