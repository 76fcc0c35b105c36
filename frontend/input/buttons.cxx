/*
 * Turns SDL events from the pad, a desktop gamepad or the keyboard into one word of button bits,
 * and serves it to the waits and the menus' auto-repeat. They all go through read_buttons, which
 * takes in one event, hands out the word and the time, then runs the volume keys. New presses
 * reach the word in no other way, so a loop waiting for a button must keep calling it. The held
 * set, the word and the rewind flag are shared by these functions without a lock.
 */
#include "input/buttons.hxx"

#include <SDL.h>

#include "hardware/clock.hxx"
#include "hardware/hardware.hxx"
#include "input/gamepad.hxx"

namespace {

// State bits of each SDL joystick button of the pad; the diagonals set two direction bits.
constexpr uInt32 kButtonBits[kLastPadButton + 1] = {
    kButtonUp,                  // 0
    kButtonUp | kButtonLeft,    // 1
    kButtonLeft,                // 2
    kButtonDown | kButtonLeft,  // 3
    kButtonDown,                // 4
    kButtonDown | kButtonRight, // 5
    kButtonRight,               // 6
    kButtonUp | kButtonRight,   // 7
    kButtonSelect,              // 8
    kButtonStart,               // 9
    kButtonL,                   // 10
    kButtonR,                   // 11
    kButtonA,                   // 12
    kButtonB,                   // 13
    kButtonX,                   // 14
    kButtonY,                   // 15
    kButtonVolumeUp,            // 16
    kButtonVolumeDown,          // 17
    kButtonJoyFire,             // 18
};

// The desktop's keys for the pad's buttons.
struct KeyButton {
  SDLKey sym;
  // An index into kButtonBits, not a state bit: 12 is A.
  int button;
};
constexpr KeyButton kDesktopKeys[] = {
    {SDLK_UP, 0},     {SDLK_RIGHT, 6},  {SDLK_DOWN, 4},   {SDLK_LEFT, 2},    {SDLK_a, 12},
    {SDLK_b, 13},     {SDLK_x, 14},     {SDLK_y, 15},     {SDLK_l, 10},      {SDLK_r, 11},
    {SDLK_ESCAPE, 8}, {SDLK_RETURN, 9}, {SDLK_SPACE, 18}, {SDLK_PAGEUP, 16}, {SDLK_PAGEDOWN, 17},
};

// Kept per button because buttons can share a bit: with 0 (up) and 1 (up and left) held, releasing
// 1 must leave up set.
bool theHeld[kLastPadButton + 1] = {};
uInt32 theState = 0;
bool theRewindKeyHeld = false;

uInt32 state_of_held() {
  uInt32 state = 0;
  for (int button = 0; button <= kLastPadButton; ++button)
    if (theHeld[button]) state |= kButtonBits[button];
  return state;
}

void update_state() {
  theState = state_of_held() | gamepad_state();
}

void set_held(int button, bool down) {
  // Keys without a button arrive as -1, and a joystick may have buttons above 18.
  if (button < 0 || button > kLastPadButton) return;
  theHeld[button] = down;
  update_state();
}

// One pending event, if any, into the held set.
void take_event() {
  SDL_Event event;
  if (!SDL_PollEvent(&event)) return;
#ifndef TIABOX_HANDHELD
  // The gamepad must come first: its button 0 is A by default, while kButtonBits would read 0 as
  // up.
  if (gamepad_active && take_gamepad_event(event)) {
    update_state();
    return;
  }
#endif
  switch (event.type) {
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
    if (event.jbutton.which == 0) set_held(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
    break;
#ifndef TIABOX_HANDHELD
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    set_held(desktop_key_button(event.key.keysym.sym), event.type == SDL_KEYDOWN);
    // Backspace is not in kDesktopKeys, so set_held ignored it and the state word does not show
    // it.
    if (event.key.keysym.sym == SDLK_BACKSPACE) theRewindKeyHeld = event.type == SDL_KEYDOWN;
    break;
  case SDL_ACTIVEEVENT:
    // Keys released while another window has the keyboard never arrive.
    if ((event.active.state & SDL_APPINPUTFOCUS) && !event.active.gain) clear_held_buttons();
    break;
  case SDL_QUIT:
    quit_program(0);
#endif
  default:
    break;
  }
}

} // namespace

bool desktop_rewind_key_held() {
  return theRewindKeyHeld;
}

int desktop_key_button(int sym) {
  for (const KeyButton& key : kDesktopKeys)
    if (key.sym == sym) return key.button;
  return -1;
}

int read_buttons(uInt32& state, uInt32& now) {
  // One event per call means a press and its release, even if queued together, appear in separate
  // readings, so a quick tap is not lost.
  take_event();
  state = theState;
  now = now_us();
  // The volume bits stay in the state, so a volume key also ends wait_buttons.
  hw_volume_keys(state, now);
  return state != 0;
}

// The waits poll with a millisecond's rest, so a menu left open does not keep a core busy.
uInt32 wait_buttons() {
  uInt32 state = 0, now = 0;
  while (!read_buttons(state, now))
    sleep_ms(1);
  return state;
}

void wait_release() {
  uInt32 state = 0, now = 0;
  while (read_buttons(state, now))
    sleep_ms(1);
}

void clear_held_buttons() {
  for (bool& held : theHeld)
    held = false;
  // Without this the next update_state would bring the gamepad's bits back.
  clear_gamepad();
  theState = 0;
  theRewindKeyHeld = false;
}

uInt32 MenuRepeat::next_state() {
  for (;;) {
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    // The unsigned difference survives the counter's wrap after about 71 minutes: from 0xFFFFFF9C
    // to 100 is 200. An unchanged 0 also passes once the time is up, so the caller gets a turn
    // while nothing is pressed.
    if (state != lastState || now - lastTime > kRepeatUs) {
      lastState = state;
      lastTime = now;
      return state;
    }
    sleep_ms(1);
  }
}

uInt32 MenuRepeat::next() {
  for (;;) {
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    // Every reading counts, the empty one too: a press after a release is a change.
    const bool changed = state != lastState;
    lastState = state;
    // lastTime moves only when a state is taken, so a button taken at 1000000 and kept down is
    // taken again once the time is past 1150000.
    if (state != 0 && (changed || now - lastTime > kRepeatUs)) {
      lastTime = now;
      return state;
    }
    sleep_ms(1);
  }
}
