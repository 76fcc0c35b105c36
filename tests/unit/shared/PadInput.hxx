#ifndef PAD_INPUT_HXX
#define PAD_INPUT_HXX

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "hardware/clock.hxx"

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

// Time moves only by sleeps and by a fixed step at every reading, 0 unless a test sets it. It
// never goes back, so the once-a-second hotkeys and auto-fire see growing times across tests.
struct TestClock {
  static inline uInt32 ms = 100000;
  static inline uInt32 stepPerRead = 0;
  static inline uInt32 limit = 0;
  static uInt32 ticks() { return ms += stepPerRead; }
  static void sleep(uInt32 msecs) {
    ms += msecs;
    // A screen waiting for a button the test never pushes would wait for ever.
    if (ms > limit) {
      std::fprintf(stderr, "the code under test is still waiting for buttons\n");
      std::abort();
    }
  }
  static constexpr Clock clock = {ticks, sleep};
};

inline void push(int button, bool down) {
  SDL_Event event = {};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = Uint8(button);
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 0);
}

inline void drain_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

// Each button pressed and released before the next.
inline void taps(std::initializer_list<int> buttons) {
  for (int button : buttons) {
    push(button, true);
    push(button, false);
  }
}

// Held in this order, released the other way round.
template <typename Buttons> void chord(const Buttons& buttons) {
  for (int button : buttons)
    push(button, true);
  for (auto it = std::rbegin(buttons); it != std::rend(buttons); ++it)
    push(*it, false);
}
inline void chord(std::initializer_list<int> buttons) {
  chord<>(buttons);
}

// A screen that starts by waiting for no button, fed with the chords; it must use them all.
template <typename Screen>
void run_screen(Screen screen, const std::vector<std::vector<int>>& chords) {
  push(kPadB, false); // taken by the screen's first wait for no button
  for (const std::vector<int>& buttons : chords)
    chord(buttons);
  screen();
  SDL_Event left;
  EXPECT_EQ(SDL_PollEvent(&left), 0) << "the screen closed before the last button";
}

// The same with one button at a time.
template <typename Menu> void run_menu(Menu menu, const std::vector<int>& buttons) {
  std::vector<std::vector<int>> chords;
  for (int button : buttons)
    chords.push_back({button});
  run_screen(menu, chords);
}

inline std::vector<int> times(int n, int button) {
  return std::vector<int>(size_t(n), button);
}
inline std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const std::vector<int>& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

#endif
