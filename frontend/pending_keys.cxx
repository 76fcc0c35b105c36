// Scaffolding until the key mapping lands; the owner of keys.cxx and joystick.cxx deletes it.
#include "joystick.hxx"
#include "keys.hxx"
const char* key_id_name(int, char*) { return "None"; }
KeyMap key_map = {};
const KeyMap kDefaultKeyMap = {};
void reset_key_map() {}
void frame_input() {}
void handle_key(int, bool) {}
void send_key(int, bool) {}
void reset_input_state() {}
void reset_frame_input() {}
void keyboard_menu() {}
int load_kbd_file(const char*) { return 1; }
int save_kbd_file(const char*) { return 1; }
JoystickOptions joystick_options;
int paddle_resistance[2] = {kPaddleCentre, kPaddleCentre};
void reset_joystick_options() {}
void set_auto_fire(int) {}
void auto_fire_step(uInt32) {}
void paddle_step(int) {}
