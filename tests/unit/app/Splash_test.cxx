#include <gtest/gtest.h>

#include <SDL.h>

#include "app/startup.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "shared/DefaultSkin.hxx"
#include "shared/PadInput.hxx"

namespace {

#ifdef TIABOX_HANDHELD
// The handheld polls 50 times without rest; X or START ends the splash.
constexpr uInt32 kRestMs = 0;
constexpr bool kAnyButton = false;
#else
// The desktop rests 20 ms after each of the 50 polls, and any button ends it.
constexpr uInt32 kRestMs = 20;
constexpr bool kAnyButton = true;
#endif

// Time moves only by sleeps. Each poll reads the time once; the button is pressed while the
// first poll reads it, so the second poll finds it.
struct SplashClock {
  static inline uInt32 ms = 0, reads = 0;
  static inline int button = -1;
  static uInt32 ticks() {
    if (++reads == 1 && button >= 0) push(button, true);
    return ms;
  }
  static void sleep(uInt32 msecs) { ms += msecs; }
};

TEST(Splash, RestsAfterEachPollUntilAButtonEndsIt) {
  struct Case {
    const char* name;
    int button; // pressed during the first poll, -1 for none
    uInt32 polls, rests;
  };
  // A button that ends the splash is found by the second poll, after one rest.
  constexpr uInt32 kEnds[] = {2, 1}, kAll[] = {50, 50};
  const uInt32* other = kAnyButton ? kEnds : kAll;
  const Case cases[] = {
      {"no button", -1, kAll[0], kAll[1]},      {"X", kPadX, kEnds[0], kEnds[1]},
      {"START", kPadStart, kEnds[0], kEnds[1]}, {"B", kPadB, other[0], other[1]},
      {"DOWN", kPadDown, other[0], other[1]},   {"L", kPadL, other[0], other[1]},
  };
  static const Clock clock = {SplashClock::ticks, SplashClock::sleep};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    drain_events();
    clear_held_buttons();
    SplashClock::button = c.button;
    SplashClock::ms = SplashClock::reads = 0;
    set_clock(&clock);
    with_default_skin([] { ASSERT_EQ(video_init(), 1); });
    set_clock(nullptr);
    EXPECT_EQ(SplashClock::reads, c.polls);
    EXPECT_EQ(SplashClock::ms, c.rests * kRestMs);
    clear_held_buttons();
    SDL_Quit();
  }
}

} // namespace
