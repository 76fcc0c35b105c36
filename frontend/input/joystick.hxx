#ifndef JOYSTICK_HXX
#define JOYSTICK_HXX

#include "bspf.hxx"

// How the mapped keys reach the emulated controllers: the active player, the pad as stick or
// cursor keys, auto-fire and paddles driven by direction keys.
struct JoystickOptions {
  int active_joystick = 0;         // 1: J0 inputs are sent as J1 inputs
  int psp_reverse_analog = 0;      // 1: the pad keeps its own key rows
  int atari_auto_fire_period = 10; // 0 .. 19, fire toggles (period + 1) times a second
  int auto_fire_mode = 0;
  int auto_fire_state = 0;   // the fire value the next toggle sends
  int auto_fire_pressed = 0; // the last toggle sent a press
  int atari_paddle_enable = 1;
  int atari_paddle_speed = 2; // resistance step per frame in units of 10000
};
extern JoystickOptions joystick_options;

constexpr int kPaddleMin = 10000, kPaddleMax = 1000000, kPaddleCentre = 500000;
extern int paddle_resistance[2];

// The defaults; an auto-fire press is released first.
void reset_joystick_options();
// With player 2 active the J0 ids (J0_Up .. J0_Fire) become the J1 ones.
int active_player_id(int id);
// Sets the auto-fire mode; switching off releases a fire input that auto-fire left pressed.
void set_auto_fire(int mode);
// Once per frame before the key scan.
void auto_fire_step(uInt32 now);
// For every held key index, every frame.
void paddle_step(int index);

// The joystick menu; its cursor row is kept between visits.
void joystick_menu();
extern int joystick_menu_cursor;
// The menu's working copy to the live options, auto-fire switched through set_auto_fire.
void commit_joystick();
// The ".joy" file: 0 on success; 1 when it cannot be opened (nothing changes) or written.
int load_joy_file(const char* path);
int save_joy_file(const char* path);

#endif
