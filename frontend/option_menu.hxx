#ifndef OPTION_MENU_HXX
#define OPTION_MENU_HXX

#include <string>

// The loop the joystick and settings menus share: rows of options and file actions over the
// help backdrop, edited in a working copy that only a commit writes back.

enum class RowOutcome { kStay, kClose, kOpenedScreen };

struct OptionRow {
  const char* text;
  int y;
  std::string (*value)(); // null: no value column
  // step +1 for RIGHT, -1 for LEFT, B and X.
  RowOutcome (*action)(int step);
};

struct OptionMenu {
  const OptionRow* rows;
  int count;
  int* cursor;   // kept between visits
  int reset_row; // what R does before committing and closing
  void (*take_copy)();
  void (*commit)();
};

// Rows at x = 10, values at x = 140, then the game title.
void draw_option_menu(const OptionMenu& menu);
void run_option_menu(const OptionMenu& menu);
// value + step kept within low .. high.
int clamped_step(int value, int step, int low, int high);
// value + step, going on at the other end past low or high.
int wrapped_step(int value, int step, int low, int high);
// "yes" or "no " padded to width.
std::string yes_no(int value, int width);
// Left-aligned in width characters.
std::string padded_value(const std::string& text, int width);

#endif
