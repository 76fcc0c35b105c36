#ifndef KEYS_FIXTURE_HXX
#define KEYS_FIXTURE_HXX

#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Event.hxx"
#include "bridges.hxx"
#include "buttons.hxx"
#include "clock.hxx"
#include "joystick.hxx"
#include "keys.hxx"
#include "options.hxx"
#include "surfaces.hxx"
#include "shared/TestDevices.hxx"

// SDL joystick button numbers of the pad.
enum PadButton {
  kPadUp = 0,
  kPadLeft = 2,
  kPadDown = 4,
  kPadRight = 6,
  kPadSelect = 8,
  kPadL = 10,
  kPadR = 11,
  kPadA = 12,
  kPadB = 13,
  kPadX = 14,
  kPadY = 15,
};

// Time moves only by sleeps and by a fixed step at every reading, 0 unless a test sets it. It
// never goes back, so the once-a-second hotkeys and auto-fire see growing times across tests.
struct TestClock {
  static inline uInt32 ms = 100000;
  static inline uInt32 stepPerRead = 0;
  static inline uInt32 limit = 0;
  static uInt32 ticks() {
    ms += stepPerRead;
    return ms;
  }
  static void sleep(uInt32 msecs) {
    ms += msecs;
    // A menu waiting for a button the test never pushes would wait for ever.
    if (ms > limit) {
      std::fprintf(stderr, "the code under test is still waiting for buttons\n");
      std::abort();
    }
  }
  static constexpr Clock clock = {ticks, sleep};
};

// A console-free run with its event table, the front end's options at their defaults, no
// button held and the first frame (which opens the main menu) done.
class KeysTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(create_surfaces(1), 1);
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    TestClock::stepPerRead = 0;
    TestClock::limit = TestClock::ms + 3600 * 1000;
    set_clock(&TestClock::clock);
    advance(2000);
    emu_set_hub(&run.hub);
    run.handler->event()->clear();
    reset_key_map();
    reset_joystick_options();
    run_options_defaults();
    drain_events();
    clear_held_buttons();
    pass_first_frame();
  }
  // The first frame reads the buttons and opens the main menu, which waits for no button and
  // closes on A.
  static void pass_first_frame() {
    reset_frame_input();
    push(kPadA, false);
    push(kPadA, false);
    push(kPadA, true);
    push(kPadA, false);
    frame_input();
  }
  void TearDown() override {
    emu_set_hub(nullptr);
    set_clock(nullptr);
  }

  static void advance(uInt32 msecs) { TestClock::ms += msecs; }
  static void drain_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
  }
  static void push(int button, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = Uint8(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
  // Pushes the buttons pressed and released one after the other.
  static void taps(std::initializer_list<int> buttons) {
    for (int button : buttons) {
      push(button, true);
      push(button, false);
    }
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i)
      frame_input();
  }
  int event(int id) const { return run.handler->event()->get(Event::Type(id)); }

  StartUp<QuietHub> run;
};

// The live entries that differ from the default map, as "L_X=7" file lines would set them.
inline std::vector<std::string> changes_from_defaults() {
  static const char* const prefixes[kSetCount] = {"", "L_", "R_"};
  std::vector<std::string> changes;
  for (int set = 0; set < kSetCount; ++set)
    for (int key = 0; key < kKeyCount; ++key)
      if (key_map.ids[set][key] != kDefaultKeyMap.ids[set][key])
        changes.push_back(std::string(prefixes[set]) + kKeyNames[key] + "=" +
                          std::to_string(key_map.ids[set][key]));
  return changes;
}

// A fresh directory of the test's own, removed with everything in it.
struct ScratchDir {
  ScratchDir() {
    std::string pattern = testing::TempDir() + "tiabox_keys_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string file(const char* name) const { return path + "/" + name; }
  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      names.push_back(entry.path().filename().string());
    return names;
  }
  std::string path;
};

#endif
