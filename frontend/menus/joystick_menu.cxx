// The joystick menu and the ".joy" files it loads and saves.
#include <string>

#include "files/files.hxx"
#include "files/key_file.hxx"
#include "input/joystick.hxx"
#include "menus/menu.hxx"
#include "menus/option_menu.hxx"

int joystick_menu_cursor = 6; // "Load joystick"

namespace {

// The period is held from 0, so its range of 0 to 19 appears in the menu as 1 to 20.
constexpr int kMaxPeriod = 19, kMaxPaddleSpeed = 3;

// The file's keys in the order they are written, and the options they name.
constexpr const char* kJoyKeys[] = {"psp_reverse_analog", "atari_auto_fire_period",
                                    "atari_paddle_speed", "atari_paddle_enable"};
constexpr int kJoyKeyCount = sizeof kJoyKeys / sizeof kJoyKeys[0];
// Entry i must name the field for kJoyKeys[i], since loading and saving pair them by index.
// active_joystick and auto_fire_mode have no key, so the files do not carry them.
constexpr int JoystickOptions::*kJoyFields[kJoyKeyCount] = {
    &JoystickOptions::psp_reverse_analog, &JoystickOptions::atari_auto_fire_period,
    &JoystickOptions::atari_paddle_speed, &JoystickOptions::atari_paddle_enable};

// The copy that the rows show and edit; the edits reach joystick_options through commit_joystick.
JoystickOptions theWorking;

// Fills the array in key order from the live options, not from theWorking.
void stored_values(int values[kJoyKeyCount]) {
  for (int i = 0; i < kJoyKeyCount; ++i)
    values[i] = joystick_options.*kJoyFields[i];
}

// Loading a file changes joystick_options and leaves theWorking alone, so this has to run again
// before the next commit, or the old copy would overwrite the loaded values.
void take_copy() {
  theWorking = joystick_options;
}

void toggle(int& option) {
  // Any value other than 0 counts as on and becomes 0.
  option = option == 0 ? 1 : 0;
}

// Declared ahead because the row actions below refer to the menu, while its table refers to them.
extern const OptionMenu kJoystickMenu;

std::string player_value() {
  return padded_value(theWorking.active_joystick ? "player 2" : "player 1", 10);
}

std::string swap_value() {
  return yes_no(theWorking.psp_reverse_analog, 4);
}

std::string period_value() {
  return padded_value(std::to_string(theWorking.atari_auto_fire_period + 1), 7);
}

std::string auto_fire_value() {
  return yes_no(theWorking.auto_fire_mode, 3);
}

std::string paddle_value() {
  return yes_no(theWorking.atari_paddle_enable, 3);
}

std::string speed_value() {
  return padded_value(std::to_string(theWorking.atari_paddle_speed), 10);
}

// The step is ignored, so a step in either direction flips the choice; the other toggles work
// alike.
RowOutcome toggle_player(int) {
  toggle(theWorking.active_joystick);
  return RowOutcome::kStay;
}

RowOutcome toggle_swap(int) {
  toggle(theWorking.psp_reverse_analog);
  return RowOutcome::kStay;
}

RowOutcome toggle_auto_fire(int) {
  toggle(theWorking.auto_fire_mode);
  return RowOutcome::kStay;
}

RowOutcome toggle_paddle(int) {
  toggle(theWorking.atari_paddle_enable);
  return RowOutcome::kStay;
}

RowOutcome step_period(int step) {
  int& period = theWorking.atari_auto_fire_period;
  period = clamped_step(period, step, 0, kMaxPeriod);
  return RowOutcome::kStay;
}

// A larger speed read from a file goes on to 1, or back by one.
RowOutcome step_speed(int step) {
  int& speed = theWorking.atari_paddle_speed;
  speed = wrapped_step(speed, step, 1, kMaxPaddleSpeed);
  return RowOutcome::kStay;
}

RowOutcome load_joystick(int) {
  return load_options_row(kJoystickMenu, kFileJoystick);
}

// save_joy_file writes joystick_options, so edits still in theWorking need a commit before they
// can appear in the file.
RowOutcome save_joystick(int) {
  return save_options_row(kJoystickMenu, save_joy_file, per_game_path("joy", ".joy"));
}

RowOutcome reset_joystick(int) {
  return reset_options_row(kJoystickMenu, "Reset joystick !", reset_joystick_options);
}

RowOutcome back_to_menu(int) {
  return back_options_row(kJoystickMenu);
}

// Index of "Reset joystick" in kRows. It must follow when rows are added or moved, as must the
// starting value of joystick_menu_cursor.
constexpr int kResetRow = 8;
constexpr OptionRow kRows[] = {
    {"Active Joystick    :", 5, player_value, toggle_player},
    {"Swap Analog/Cursor :", 15, swap_value, toggle_swap},
    {"Auto fire period   :", 25, period_value, step_period},
    {"Auto fire mode     :", 35, auto_fire_value, toggle_auto_fire},
    {"Atari paddle       :", 45, paddle_value, toggle_paddle},
    {"Atari paddle speed :", 55, speed_value, step_speed},
    {"Load joystick", 75, nullptr, load_joystick},
    {"Save joystick", 85, nullptr, save_joystick},
    {"Reset joystick", 95, nullptr, reset_joystick},
    {"Back to Menu", 115, nullptr, back_to_menu},
};

const OptionMenu kJoystickMenu = {kRows,
                                  sizeof kRows / sizeof kRows[0],
                                  &joystick_menu_cursor,
                                  kResetRow,
                                  take_copy,
                                  commit_joystick,
                                  180,
                                  80};

} // namespace

void joystick_menu() {
  run_option_menu(kJoystickMenu);
}

void commit_joystick() {
  joystick_options.psp_reverse_analog = theWorking.psp_reverse_analog;
  joystick_options.active_joystick = theWorking.active_joystick;
  joystick_options.atari_paddle_enable = theWorking.atari_paddle_enable;
  joystick_options.atari_paddle_speed = theWorking.atari_paddle_speed;
  joystick_options.atari_auto_fire_period = theWorking.atari_auto_fire_period;
  // The mode is not copied like the other fields: the comparison needs the old value, and a change
  // goes through set_auto_fire.
  if (theWorking.auto_fire_mode != joystick_options.auto_fire_mode)
    set_auto_fire(theWorking.auto_fire_mode);
}

int load_joy_file(const char* path) {
  int values[kJoyKeyCount];
  // The array starts with the current options, so an entry that the reader leaves untouched keeps
  // its setting.
  stored_values(values);
  // The options are assigned after a successful read; a failure returns 1 with joystick_options
  // unchanged.
  if (read_key_values(path, kJoyKeys, kJoyKeyCount, values) != 0) return 1;
  for (int i = 0; i < kJoyKeyCount; ++i)
    joystick_options.*kJoyFields[i] = values[i];
  return 0;
}

int save_joy_file(const char* path) {
  int values[kJoyKeyCount];
  stored_values(values);
  return write_file_safely(path, key_value_lines(kJoyKeys, kJoyKeyCount, values));
}
