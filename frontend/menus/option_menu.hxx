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
  int message_x, message_y; // where the file rows' messages go
};

// Rows at x = 10, values at x = 140, then the game title.
void draw_option_menu(const OptionMenu& menu);
void run_option_menu(const OptionMenu& menu);
// The rows both menus share. Load: a file of the kind through the requester, then, after a
// good load only, a fresh working copy. Save: commit, then save to path. Reset: the text in red for a second while the
// options go back to their defaults. Back: commit and close.
RowOutcome load_options_row(const OptionMenu& menu, int file_kind);
RowOutcome save_options_row(const OptionMenu& menu, int (*save)(const char*),
                            const std::string& path);
RowOutcome reset_options_row(const OptionMenu& menu, const char* text, void (*reset)());
RowOutcome back_options_row(const OptionMenu& menu);
// value + step kept within low .. high.
int clamped_step(int value, int step, int low, int high);
// value + step, going on at the other end once the step passes low or high; a value beyond
// the range (read from a file) steps back into it one at a time.
int wrapped_step(int value, int step, int low, int high);
// "yes" or "no " padded to width.
std::string yes_no(int value, int width);
// Left-aligned in width characters.
std::string padded_value(const std::string& text, int width);

#endif
