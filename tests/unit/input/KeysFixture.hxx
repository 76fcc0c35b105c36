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
#include "app/frame_input.hxx"
#include "bridges.hxx"
#include "hardware/clock.hxx"
#include "hardware/options.hxx"
#include "input/buttons.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "screen/surfaces.hxx"
#include "shared/PadInput.hxx"
#include "shared/TestDevices.hxx"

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
