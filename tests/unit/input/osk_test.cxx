#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "input/KeysFixture.hxx"
#include "input/osk.hxx"
#include "shared/DefaultSkin.hxx"

namespace {

constexpr int kPadStart = 9;
constexpr int kPadIgnored = 20; // above the pad's buttons: read, and changes nothing
constexpr uInt32 kUpLeft = kButtonUp | kButtonLeft;

TEST(OskInput, CellsPagesAndTheHeldButtonRule) {
  struct Case {
    const char* what;
    std::vector<uInt32> states;
    std::vector<int> results;
  } cases[] = {
      {"nothing held, A on page 0", {kButtonA}, {'m'}},
      {"UP and LEFT held, A", {kUpLeft | kButtonA}, {'a'}},
      {"R as well", {kUpLeft | kButtonR | kButtonA}, {'A'}},
      {"after L, X at UP and LEFT", {kButtonL, 0, kUpLeft | kButtonX}, {0, 0, 23}},
      {"after L, B at UP and LEFT", {kButtonL, 0, kUpLeft | kButtonB}, {0, 0, '1'}},
      {"L twice is page 0 again", {kButtonL, 0, kButtonL, 0, kButtonA}, {0, 0, 0, 0, 'm'}},
      {"L and R: symbols", {kButtonL, 0, kButtonR | kButtonDown | kButtonA}, {0, 0, '$'}},
      {"X held, A gives nothing until both are released",
       {kButtonX, kButtonX | kButtonA, kButtonX, 0, kButtonA},
       {' ', 0, 0, 0, 'm'}},
      {"holding a face button gives its character once", {kButtonY, kButtonY}, {9, 0}},
      {"the pad and R do not count as held",
       {kButtonRight, kButtonR, kButtonR | kButtonRight | kButtonB},
       {0, 0, 'Q'}},
      {"the close keys", {kButtonSelect, 0, kButtonStart}, {kOskMenuButton, 0, kOskKeyboardButton}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_keyboard();
    std::vector<int> results;
    for (uInt32 state : c.states)
      results.push_back(osk_input(state));
    EXPECT_EQ(results, c.results);
  }
}

TEST(OskInput, OnlyTheConsoleSwitchCodesNameInputs) {
  const std::pair<int, int> cases[] = {{23, kIdLDiffA}, {24, kIdLDiffB}, {25, kIdRDiffA},
                                       {26, kIdRDiffB}, {28, kIdSelect}, {29, kIdReset},
                                       {27, -1},        {22, -1},        {'a', -1}};
  for (const auto& [code, id] : cases)
    EXPECT_EQ(char_to_id(code), id) << code;
}

// The keyboard over the running game, fed one button change per frame.
class KeyboardInGame : public KeysTest {
protected:
  void SetUp() override {
    KeysTest::SetUp();
    reset_keyboard();
  }
  void TearDown() override {
    reset_keyboard();
    KeysTest::TearDown();
  }
  // The frame's first reading takes the change and its second the filler, so the keyboard
  // sees the state just after the change.
  static void frame(int button, bool down) {
    advance(200);
    push(button, down);
    push(kPadIgnored, true);
    frame_input();
  }
};

TEST_F(KeyboardInGame, StartShowsItTheGameGetsNoButtonsAndStartHidesIt) {
  frame(kPadStart, true);
  EXPECT_TRUE(osk_visible);
  frame(kPadStart, false);
  frame(kPadX, true);
  frame(kPadX, false);
  EXPECT_EQ(event(Event::LeftJoyFire), 0);
  advance(200);
  push(kPadStart, true);
  push(kPadIgnored, true);
  push(kPadStart, false); // taken by the wait for no button
  frame_input();
  EXPECT_FALSE(osk_visible);
  frames(2);
  frame(kPadX, true);
  EXPECT_EQ(event(Event::LeftJoyFire), 1);
}

TEST_F(KeyboardInGame, ResetIsHeldFor300Milliseconds) {
  frame(kPadStart, true);
  frame(kPadStart, false);
  frame(kPadL, true);
  frame(kPadL, false);
  frame(kPadDown, true);
  frame(kPadLeft, true);
  frame(kPadY, true);
  EXPECT_EQ(event(Event::SwitchReset), 1);
  frame(kPadY, false);
  advance(100);
  frame_input();
  EXPECT_EQ(event(Event::SwitchReset), 1) << "300 ms after the press";
  advance(1);
  frame_input();
  EXPECT_EQ(event(Event::SwitchReset), 0);
  EXPECT_TRUE(osk_visible);
}

// Reset tapped twice 60 ms apart, with a frame every 20 ms: the second tap presses it again, so
// it is held until 300 ms after the second press, not the first.
TEST_F(KeyboardInGame, ASecondTapOfASwitchCountsAndHoldsItFromThere) {
  frame(kPadStart, true);
  frame(kPadStart, false);
  frame(kPadL, true);
  frame(kPadL, false);
  frame(kPadDown, true);
  frame(kPadLeft, true);
  const std::pair<uInt32, bool> taps[] = {{0, true}, {20, false}, {60, true}, {80, false}};
  struct Seen {
    uInt32 at;
    int reset;
  };
  const Seen seen[] = {{0, 1}, {40, 1}, {340, 1}, {380, 0}};
  size_t tap = 0, check = 0;
  for (uInt32 t = 0; t <= 400; t += 20) {
    advance(20);
    for (; tap < std::size(taps) && taps[tap].first == t; ++tap)
      push(kPadY, taps[tap].second);
    frame_input();
    for (; check < std::size(seen) && seen[check].at == t; ++check)
      EXPECT_EQ(event(Event::SwitchReset), seen[check].reset) << t << " ms";
  }
  EXPECT_EQ(check, std::size(seen));
}

// A scratch home directory, the working directory while the test runs.
class SkinHome : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(getcwd(myOld, sizeof myOld), nullptr);
    ASSERT_EQ(chdir(myHome.path.c_str()), 0);
  }
  void TearDown() override { EXPECT_EQ(chdir(myOld), 0); }
  // Loads the skin in a child process, which ends with 10 + the chosen index, or 5 when no skin
  // could be loaded; its standard output goes to "out.txt".
  static void load_and_exit() {
    if (!std::freopen("out.txt", "w", stdout)) std::_Exit(99);
    load_keyboard_skin();
    std::exit(keyboard_skin_missing() ? 5 : 10 + keyboard_skin_index());
  }
  static std::string output() {
    std::ifstream in("out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  ScratchDir myHome;
  char myOld[PATH_MAX];
};

TEST_F(SkinHome, DefaultIsChosenWhateverItsCaseElseTheFirst) {
  install_default_skin(".", "blue");
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(10), "");
  // Sorted, "blue/" comes before "Default/".
  install_default_skin(".", "Default");
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(11), "");
}

// A missing, empty or garbled skin leaves the program running without one, said once on the
// terminal.
TEST_F(SkinHome, AMissingOrBrokenSkinLeavesNoSkinAndGoesOn) {
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(5), "");
  EXPECT_EQ(output(), "no keyboard skin in ./graphics/ directory !\n");
  mkdir("graphics", 0755);
  mkdir("graphics/.hidden", 0755);
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(5), "");
  EXPECT_EQ(output(), "no keyboard skin in ./graphics/ directory !\n");
  std::ofstream("graphics/blue.zip") << "PK";
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(5), "");
  EXPECT_EQ(output(), "no keyboard skin in ./graphics/ directory !\n") << "an archive is no skin";
  install_default_skin(".");
  std::remove("graphics/default/nums_s_c.png");
  EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(5), "");
  EXPECT_EQ(output(), "can't load image ./graphics/default//nums_s_c.png\n");
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {{"empty", ""}, {"garbled", std::string("\x89PNG\r\n\x1a\n garbage", 17)}};
  for (const auto& skin : broken) {
    SCOPED_TRACE(skin.what);
    install_default_skin(".");
    std::ofstream("graphics/default/keys.png", std::ios::binary) << skin.bytes;
    EXPECT_EXIT(load_and_exit(), testing::ExitedWithCode(5), "");
    EXPECT_EQ(output(), "can't load image ./graphics/default//keys.png\n");
  }
}

// Without a skin the keyboard says so where it would be drawn and types nothing; its close keys
// still close it.
TEST(OskWithoutSkin, SaysSoAndDoesNothing) {
  ScratchDir home;
  char old[PATH_MAX];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(home.path.c_str()), 0);
  EXPECT_EXIT(
      {
        load_keyboard_skin();
        reset_keyboard();
        const bool typed = osk_input(kButtonX) != kOskNothing || osk_input(0) != kOskNothing;
        const bool closes = osk_input(kButtonSelect) == kOskMenuButton &&
                            osk_input(0) == kOskNothing &&
                            osk_input(kButtonStart) == kOskKeyboardButton;
        // The START press that shows it, still held, does not close it at once.
        osk_input(0);
        show_keyboard(kButtonStart);
        const bool stays = osk_input(kButtonStart) == kOskNothing && osk_input(0) == kOskNothing &&
                           osk_input(kButtonStart) == kOskKeyboardButton;
        std::exit(keyboard_skin_missing() && !typed && closes && stays ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(chdir(old), 0);
}

} // namespace
