#ifndef BUTTONS_HXX
#define BUTTONS_HXX

#include "bspf.hxx"

// The button state word every menu reads: one bit per button of the pad.
enum ButtonBit : uInt32 {
  kButtonUp = 0x0001,
  kButtonRight = 0x0002,
  kButtonDown = 0x0004,
  kButtonLeft = 0x0008,
  kButtonY = 0x0010,
  kButtonB = 0x0020,
  kButtonX = 0x0040,
  kButtonA = 0x0080,
  kButtonSelect = 0x0100, // the menu button
  kButtonStart = 0x0200,  // the keyboard button
  kButtonL = 0x0400,
  kButtonR = 0x0800,
  kButtonJoyFire = 0x1000,
  kButtonVolumeUp = 0x2000,
  kButtonVolumeDown = 0x4000,
};

// SDL joystick button numbers of the handheld's pad; the diagonals set two direction bits.
constexpr int kLastPadButton = 18;

// Polls at most one SDL event and updates the held set; delivers the state word and the time in
// microseconds, and runs the volume keys. Returns whether the state is non-zero.
int read_buttons(uInt32& state, uInt32& now);
// Until the state is non-zero; delivers it.
uInt32 wait_buttons();
// Until the state is 0.
void wait_release();
// Forgets every held button (tests, and after the window loses the keyboard).
void clear_held_buttons();

// Whether the desktop's rewind key (Backspace) is held; it stands for no button of the pad.
bool desktop_rewind_key_held();
// The joystick button a desktop key stands for, or -1 (SDL key symbols).
int desktop_key_button(int sym);

// The menus' auto-repeat: a state that differs from the last one read (a new press, even right
// after a release) is taken at once; a state still held is taken again only after more than
// 150000 microseconds.
struct MenuRepeat {
  static constexpr uInt32 kRepeatUs = 150000;
  uInt32 lastState = 0; // the last state read
  uInt32 lastTime = 0;  // when a state was last taken
  // Reads the buttons until a non-zero state is accepted; returns it.
  uInt32 next();
  // The same, but a change to no button held is taken as well.
  uInt32 next_state();
  // After a screen of its own the next press is accepted at once.
  void forget() { lastState = 0; }
};

#endif
