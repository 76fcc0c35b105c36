/*
 * Runs menus described by an OptionMenu table. run_option_menu takes a working copy of the
 * options, then draws and dispatches button states until a row or button closes the menu. Commit
 * carries the edits in the copy to the live options, so the order of take_copy and commit in the
 * row helpers matters.
 */
#include "menus/option_menu.hxx"

#include <algorithm>

#include "files/files.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "menus/menu.hxx"
#include "menus/requester.hxx"
#include "screen/draw.hxx"

namespace {

constexpr int kTextX = 10, kValueX = 140;

// One accepted button state; true when the menu closes.
bool dispatch(const OptionMenu& menu, uInt32 state, MenuRepeat& repeat) {
  int& cursor = *menu.cursor;
  if (state & kButtonR) {
    // The reset action must refresh the working copy, as reset_options_row does; otherwise commit
    // would write the old edits over the defaults.
    menu.rows[menu.reset_row].action(0);
    menu.commit();
    return true;
  }
  const int step = state == kButtonRight                                            ? 1
                   : state == kButtonLeft || state == kButtonB || state == kButtonX ? -1
                                                                                    : 0;
  if (step != 0) {
    const RowOutcome outcome = menu.rows[cursor].action(step);
    if (outcome == RowOutcome::kOpenedScreen) repeat.forget();
    return outcome == RowOutcome::kClose;
  }
  if (state & kButtonUp) {
    cursor = (cursor + menu.count - 1) % menu.count;
  } else if (state & kButtonDown) {
    cursor = (cursor + 1) % menu.count;
  } else if (state & kButtonA) {
    // Closes without a commit, so the edits are dropped; Select keeps them.
    return true;
  } else if (state & kButtonSelect) {
    menu.commit();
    return true;
  }
  return false;
}

} // namespace

int clamped_step(int value, int step, int low, int high) {
  return std::clamp(value + step, low, high);
}

// In 0 .. 5, 5 + 1 passes high and gives 0. A 9 from a file with step -1 gives 8, since only the
// end in the step's direction is tested.
int wrapped_step(int value, int step, int low, int high) {
  value += step;
  if (step > 0 && value > high) return low;
  if (step < 0 && value < low) return high;
  return value;
}

// width must not be negative, as the cast would turn it into a huge size.
std::string padded_value(const std::string& text, int width) {
  std::string cut = text;
  cut.resize(static_cast<size_t>(width), ' ');
  return cut;
}

std::string yes_no(int value, int width) {
  return padded_value(value ? "yes" : "no ", width);
}

// Leaves the flip to the caller, which may first add a message.
void draw_option_menu(const OptionMenu& menu) {
  draw_help_backdrop();
  for (int r = 0; r < menu.count; ++r) {
    const OptionRow& row = menu.rows[r];
    const uInt16 colour = r == *menu.cursor ? map_rgb(0, 255, 255) : map_rgb(128, 128, 255);
    print_text(kTextX, row.y, row.text, colour);
    if (row.value) print_text(kValueX, row.y, row.value().c_str(), colour);
  }
  draw_game_title();
}

void run_option_menu(const OptionMenu& menu) {
  wait_release();
  menu.take_copy();
  MenuRepeat repeat;
  for (;;) {
    draw_option_menu(menu);
    screen_flip();
    if (dispatch(menu, repeat.next(), repeat)) break;
  }
  wait_release();
  clear_both_pages();
}

namespace {

void show_row_message(const OptionMenu& menu, const char* text, bool success) {
  draw_option_menu(menu);
  show_message(menu.message_x, menu.message_y, text, success);
}

} // namespace

RowOutcome load_options_row(const OptionMenu& menu, int file_kind) {
  const int result = choose_and_load_file(file_kind);
  // Only what a good load brought replaces the edits; the message shows the loaded values.
  if (result == 1) {
    // The loader changed the live options, so the copy is taken again before the rows are redrawn.
    menu.take_copy();
    show_row_message(menu, "File loaded !", true);
  }
  if (result == -1) show_row_message(menu, "Can't load file !", false);
  return RowOutcome::kOpenedScreen;
}

RowOutcome save_options_row(const OptionMenu& menu, int (*save)(const char*),
                            const std::string& path) {
  // save gets only a path and no working copy, so the edits must be live first. They stay live
  // even if the file cannot be written.
  menu.commit();
  const bool saved = save(path.c_str()) == 0;
  show_row_message(menu, saved ? "File saved !" : "Can't save file !", saved);
  return RowOutcome::kStay;
}

RowOutcome reset_options_row(const OptionMenu& menu, const char* text, void (*reset)()) {
  draw_option_menu(menu);
  print_text(menu.message_x, menu.message_y, text, map_rgb(255, 0, 0));
  screen_flip();
  reset();
  // Without a new copy the rows would go on showing the old edits, and the next commit would undo
  // the reset.
  menu.take_copy();
  sleep_ms(1000);
  return RowOutcome::kStay;
}

RowOutcome back_options_row(const OptionMenu& menu) {
  menu.commit();
  return RowOutcome::kClose;
}
