/*
 * Feeds hand-made joystick events through SDL's event queue and checks the button state word that
 * read_buttons builds from them. A test queues events with hat, axis or button and then calls
 * state, which reads until the queue is empty, so several events can add up to one result. What is
 * held carries over from one state call to the next within a test. The queue, the held buttons and
 * the button order are globals, so SetUp and TearDown both reset them. The derived fixture also
 * writes a file that gives the button order and loads it before pressing.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <fstream>
#include <string>
#include <vector>

#include "input/buttons.hxx"
#include "input/gamepad.hxx"
#include "shared/PadInput.hxx"
#include "shared/TempPath.hxx"

namespace {

// The desktop's gamepad on SDL's event queue (dummy video driver); its events are pushed as a
// USB gamepad sends them.
class Gamepad : public testing::Test {
protected:
  // Video alone is enough for an event queue; no joystick has to be opened, since the events are
  // pushed by hand.
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
#ifdef TIABOX_HANDHELD
    // A skip in SetUp leaves out the test body, but TearDown still runs.
    GTEST_SKIP() << "the handheld's joystick 0 is its pad";
#endif
    drain_events();
    clear_held_buttons();
    reset_gamepad_buttons();
    // With this off, joystick button numbers are read as the handheld's, as
    // WhileOffJoystickButtonsAreTheHandheldsNumberedPadButtons shows.
    gamepad_active = true;
  }
  void TearDown() override {
    gamepad_active = false;
    reset_gamepad_buttons();
    drain_events();
    clear_held_buttons();
  }

  static void push_event(SDL_Event event) {
    // Zero means the event was queued. SDL copies it, so the parameter may go out of scope. A
    // failure here returns from this helper only, and the calling test goes on.
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
  static void hat(Uint8 value, Uint8 which = 0, Uint8 number = 0) {
    SDL_Event event = {};
    event.type = SDL_JOYHATMOTION;
    event.jhat.which = which;
    event.jhat.hat = number;
    event.jhat.value = value;
    push_event(event);
  }
  static void axis(Uint8 number, Sint16 value, Uint8 which = 0) {
    SDL_Event event = {};
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.which = which;
    event.jaxis.axis = number;
    event.jaxis.value = value;
    push_event(event);
  }
  static void button(int number, bool down, Uint8 which = 0) {
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = which;
    event.jbutton.button = Uint8(number);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    push_event(event);
  }
  // The state word once every pushed event is read.
  static uInt32 state() {
    uInt32 state = 0, now = 0;
    SDL_Event pending;
    // Reads at least once, so an empty queue still gives the current state. The peek leaves the
    // event in the queue for the next read_buttons, and the last read's word is the one returned.
    do
      read_buttons(state, now);
    while (SDL_PeepEvents(&pending, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0);
    return state;
  }
};

TEST_F(Gamepad, HatPositionsAreThePadsDirectionsDiagonalsToo) {
  struct Case {
    Uint8 hat;
    uInt32 state;
  };
  const Case cases[] = {
      {SDL_HAT_CENTERED, 0},
      {SDL_HAT_UP, kButtonUp},
      {SDL_HAT_RIGHT, kButtonRight},
      {SDL_HAT_DOWN, kButtonDown},
      {SDL_HAT_LEFT, kButtonLeft},
      {SDL_HAT_RIGHTUP, kButtonUp | kButtonRight},
      {SDL_HAT_RIGHTDOWN, kButtonDown | kButtonRight},
      {SDL_HAT_LEFTUP, kButtonUp | kButtonLeft},
      {SDL_HAT_LEFTDOWN, kButtonDown | kButtonLeft},
  };
  // The hat is not centred between cases, so each value has to replace the one before: RIGHT after
  // UP must give kButtonRight alone.
  for (const Case& c : cases) {
    hat(c.hat);
    EXPECT_EQ(state(), c.state) << "hat " << int(c.hat);
  }
  hat(SDL_HAT_CENTERED);
  EXPECT_EQ(state(), 0u);
}

TEST_F(Gamepad, StickAxesPastAThirdAreDirections) {
  struct Case {
    Sint16 x, y;
    uInt32 state;
  };
  // A third of 32767 is 10922.33, so 10922 is still centred and 10923 is a direction, on either
  // side of zero. The stick moves straight from case to case, so the 10922 row also checks that
  // the RIGHT and UP of the row before are let go.
  const Case cases[] = {
      {0, 0, 0},
      {-32768, 0, kButtonLeft},
      {32767, 0, kButtonRight},
      {0, -32768, kButtonUp},
      {0, 32767, kButtonDown},
      {-10000, 10000, 0}, // inside the dead zone
      {-11000, 11000, kButtonLeft | kButtonDown},
      {20000, -20000, kButtonRight | kButtonUp},
      {10922, -10922, 0},
      {10923, -10923, kButtonRight | kButtonUp},
  };
  for (const Case& c : cases) {
    axis(0, c.x);
    axis(1, c.y);
    EXPECT_EQ(state(), c.state) << "x " << c.x << ", y " << c.y;
  }
  axis(2, -32768); // a second stick or a trigger: not the pad
  // Centring the first two axes drops the last case's RIGHT and UP, so a bit still set could come
  // only from axis 2.
  axis(0, 0);
  axis(1, 0);
  EXPECT_EQ(state(), 0u);
}

TEST_F(Gamepad, ButtonsAreABXYLRSelectStartInThatOrder) {
  const uInt32 order[] = {kButtonA, kButtonB, kButtonX,      kButtonY,
                          kButtonL, kButtonR, kButtonSelect, kButtonStart};
  for (int number = 0; number < 8; ++number) {
    button(number, true);
    EXPECT_EQ(state(), order[number]) << "button " << number;
    // Released before the next number is pressed, so each comparison sees a single button's bit.
    button(number, false);
    EXPECT_EQ(state(), 0u) << "button " << number;
  }
  button(8, true);
  EXPECT_EQ(state(), 0u) << "a ninth button has no place in the order";
}

TEST_F(Gamepad, DirectionsAndButtonsAddUpAndReleaseApart) {
  hat(SDL_HAT_UP);
  axis(0, -32768);
  button(0, true);
  button(7, true);
  EXPECT_EQ(state(), kButtonUp | kButtonLeft | kButtonA | kButtonStart);
  // The hat holds UP and the stick holds LEFT; centring the hat must take away only its own
  // direction.
  hat(SDL_HAT_CENTERED);
  EXPECT_EQ(state(), kButtonLeft | kButtonA | kButtonStart);
  button(0, false);
  axis(0, 0);
  EXPECT_EQ(state(), kButtonStart);
}

TEST_F(Gamepad, TheKeyboardAndTheGamepadHoldTheSameButtonApart) {
  SDL_Event key = {};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_UP;
  push_event(key);
  // The hat's press and release are both read while the key is down, so UP stays only if the hat's
  // release leaves the key's hold alone.
  hat(SDL_HAT_UP);
  hat(SDL_HAT_CENTERED);
  EXPECT_EQ(state(), kButtonUp);
  key.type = SDL_KEYUP;
  // The key's release is queued ahead of the hat's press, so from here the hat alone holds UP and
  // centring it leaves nothing.
  push_event(key);
  hat(SDL_HAT_UP);
  EXPECT_EQ(state(), kButtonUp);
  hat(SDL_HAT_CENTERED);
  EXPECT_EQ(state(), 0u);
}

TEST_F(Gamepad, OtherJoysticksAndHatsAreNotThePad) {
  hat(SDL_HAT_UP, 1);
  // This is the right joystick but its second hat; the other three events come from joystick 1.
  hat(SDL_HAT_DOWN, 0, 1);
  axis(0, -32768, 1);
  button(0, true, 1);
  EXPECT_EQ(state(), 0u);
}

TEST_F(Gamepad, WhileOffJoystickButtonsAreTheHandheldsNumberedPadButtons) {
  gamepad_active = false;
  button(kPadUp, true);
  button(kPadA, true);
  EXPECT_EQ(state(), kButtonUp | kButtonA);
}

class GamepadFile : public Gamepad {
protected:
  void TearDown() override {
    std::remove(myPath.c_str());
    // The base class resets the button order, so a loaded file does not reach the next test.
    Gamepad::TearDown();
  }
  int load(const std::string& contents) {
    // The temporary stream closes at the end of this statement, so the contents are in the file
    // before it is loaded.
    std::ofstream(myPath) << contents;
    return load_gamepad_file(myPath.c_str());
  }
  // The state of each of the first n buttons pressed alone.
  static std::vector<uInt32> states(int n) {
    std::vector<uInt32> got;
    for (int number = 0; number < n; ++number) {
      button(number, true);
      got.push_back(state());
      // This release is read by the next state call, ahead of the next press, so each entry still
      // holds one button. The last one stays queued for a later state call or for TearDown to
      // drain.
      button(number, false);
    }
    return got;
  }
  const std::string myPath = tempPath("gamepad.txt");
};

TEST_F(GamepadFile, EachLineNamesTheNextButtonsPadButton) {
  struct Case {
    const char* contents;
    std::vector<uInt32> states;
  };
  const Case cases[] = {
      // Any case, blanks and CR around the name; a word that names nothing leaves its button
      // unused.
      {"start\r\n  Select \nnone\n\nJOY_FIRE\nLTRIGGER\nrtrigger\nUP\nvolume_down\n",
       {kButtonStart, kButtonSelect, 0, 0, kButtonJoyFire, kButtonL, kButtonR, kButtonUp,
        kButtonVolumeDown, 0}},
      {"X\nA", {kButtonX, kButtonA, 0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // An empty line uses up a button too, so button 3 of the first case gives 0 and JOY_FIRE goes to
  // button 4. A file may go past eight buttons, as button 8 shows, and one that ends early leaves
  // the rest unused instead of at their defaults.
  for (const Case& c : cases) {
    ASSERT_EQ(load(c.contents), 0) << c.contents;
    EXPECT_EQ(states(int(c.states.size())), c.states) << c.contents;
  }
}

TEST_F(GamepadFile, WithoutTheFileTheOrderIsTheDefault) {
  // Loaded first so that the default order below has to come from the failed load, not from what
  // SetUp left.
  ASSERT_EQ(load("Y\nY\n"), 0);
  EXPECT_EQ(load_gamepad_file(tempPath("no_such_dir/gamepad.txt").c_str()), 1);
  EXPECT_EQ(states(8), (std::vector<uInt32>{kButtonA, kButtonB, kButtonX, kButtonY, kButtonL,
                                            kButtonR, kButtonSelect, kButtonStart}));
}

} // namespace
