#ifndef EDITOR_FIXTURE_HXX
#define EDITOR_FIXTURE_HXX

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "buttons.hxx"
#include "clock.hxx"
#include "editor.hxx"
#include "osk.hxx"
#include "surfaces.hxx"

// SDL joystick button numbers of the pad.
enum PadButton {
  kPadUp = 0,
  kPadLeft = 2,
  kPadDown = 4,
  kPadRight = 6,
  kPadSelect = 8,
  kPadStart = 9,
  kPadL = 10,
  kPadR = 11,
  kPadA = 12,
  kPadB = 13,
  kPadX = 14,
  kPadY = 15,
};

// Time moves only by sleeps and by a fixed step at every reading; a screen still waiting for
// buttons after an hour of it is a test that pushed too few.
struct TestClock {
  static inline uInt32 ms = 100000;
  static inline uInt32 stepPerRead = 0;
  static inline uInt32 limit = 0;
  static uInt32 ticks() { return ms += stepPerRead; }
  static void sleep(uInt32 msecs) {
    ms += msecs;
    if (ms > limit) {
      std::fprintf(stderr, "the code under test is still waiting for buttons\n");
      std::abort();
    }
  }
  static constexpr Clock clock = {ticks, sleep};
};

// Each test runs in a fresh home directory of its own with a test screen, no button held and
// an editor document that belongs to no file.
class EditorTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(create_surfaces(1), 1);
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    myOldDir = old;
    std::free(old);
    std::string pattern = testing::TempDir() + "tiabox_editor_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    myHome = pattern;
    ASSERT_EQ(chdir(myHome.c_str()), 0);
    std::filesystem::create_directory("txt");
    TestClock::stepPerRead = 0;
    TestClock::limit = TestClock::ms + 3600 * 1000;
    set_clock(&TestClock::clock);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    clear_held_buttons();
    osk_visible = false;
    editor_load("");
  }
  void TearDown() override {
    set_clock(nullptr);
    ASSERT_EQ(chdir(myOldDir.c_str()), 0);
    std::filesystem::remove_all(myHome);
  }

  static void push(int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = Uint8(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
  // Held in this order, released the other way round.
  static void chord(std::initializer_list<int> buttons) {
    for (int button : buttons)
      push(button, true);
    for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it)
      push(*it, false);
  }
  // A screen that starts by waiting for no button, fed with the chords; it must use them all.
  template <typename Screen>
  static void run(Screen screen, std::initializer_list<std::initializer_list<int>> chords) {
    push(kPadB, false);
    for (auto buttons : chords)
      chord(buttons);
    screen();
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0) << "the screen closed before the last button";
  }

  static void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }

private:
  std::string myOldDir;
  std::string myHome;
};

#endif
