#ifndef GAMEPAD_HXX
#define GAMEPAD_HXX

#include <SDL.h>

#include "bspf.hxx"

// A USB gamepad on the desktop, SDL joystick 0: hat 0 and axes 0 and 1 are the pad's
// directions, its buttons the pad's buttons in a configurable order. On the handheld joystick
// 0 is the pad itself, whose buttons SDL numbers as the handheld's table has them.

// Whether joystick 0 is a gamepad; the desktop program turns it on at start. While it is off
// the joystick's buttons are the handheld's numbered pad buttons.
extern bool gamepad_active;

// The buttons' order: line n of the file names the pad button of SDL button n ("A", "B", "X",
// "Y", "L", "R", "SELECT", "START", "UP", "RIGHT", "DOWN", "LEFT", "JOY_FIRE", "VOLUME_UP",
// "VOLUME_DOWN", any case; "LTRIGGER" and "RTRIGGER" as in the key files); a line with another
// word leaves its button unused. Without the file: A, B, X, Y, L, R, SELECT, START. 0 when the
// file was read, 1 when it cannot be opened.
int load_gamepad_file(const char* path);
// The order back to A, B, X, Y, L, R, SELECT, START.
void reset_gamepad_buttons();

// Takes an axis, hat or button event of joystick 0 into the gamepad's state; false for any
// other event.
bool take_gamepad_event(const SDL_Event& event);
// The state bits (input/buttons.hxx) the gamepad holds now.
uInt32 gamepad_state();
// Nothing held.
void clear_gamepad();

#endif
