// The cheat menu with the RAM search, and the full-screen pick from the import list.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "input/keys.hxx"
#include "menus/editor.hxx"
#include "menus/menu.hxx"
#include "menus/requester.hxx"
#include "screen/draw.hxx"

int cheat_menu_cursor = 11; // "Load cheat"

namespace {

constexpr int kTextX = 10, kValueX = 90, kMessageX = 150, kMessageY = 180;
constexpr int kImportRows = 22, kImportWidth = 52;
constexpr uInt32 kQuitButtons = kButtonStart | kButtonL | kButtonR;

// Kept from one import to the next.
int theImportSelection = 0, theImportTop = 0;
MenuRepeat theRepeat;

// The buttons that work a row. Rows acting on a cheat record keep LEFT and RIGHT for choosing the
// record, so only B and X trigger them; rows that ignore the value react alike to all four.
enum class Press { kRight, kLeft, kB, kX };
enum class After { kStay, kLeave };

// One menu line. Only rows with a byte may use byte_value or step_byte, since both dereference it;
// a null value draws nothing beside the text.
struct Row {
  const char* text;
  int y;
  uInt8* byte; // the search byte a value row edits
  std::string (*value)(const Row&);
  After (*action)(const Row&, Press);
};

// Pads but never cuts: a text already longer than the width comes back whole.
std::string padded(std::string text, size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

uInt16 colour(int r, int g, int b) {
  return map_rgb(r, g, b);
}

// Declared early because the row actions reach it through message(), while its own body needs the
// row table that lists those actions.
void draw_cheat_menu();

// The menu is redrawn first, so the message appears over the state the action has left.
void message(const char* text, bool success = true) {
  draw_cheat_menu();
  show_message(kMessageX, kMessageY, text, success);
}

// LEFT and RIGHT move the selected record on the rows that act on it; true when they did.
bool moved_record(Press press) {
  if (press != Press::kRight && press != Press::kLeft) return false;
  // Adding the count less one steps back without going negative, so LEFT on record 0 wraps to the
  // last record.
  cheat_cursor = (cheat_cursor + (press == Press::kRight ? 1 : kCheatCount - 1)) % kCheatCount;
  return true;
}

// The record under the cursor, or nullptr (after saying so) when it is empty.
Cheat* selected_cheat() {
  Cheat& cheat = cheat_table[cheat_cursor];
  if (cheat.enable != kCheatEmpty) return &cheat;
  message("Cheat is empty !");
  return nullptr;
}

std::string byte_value(const Row& row) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X", *row.byte);
  return padded(text, 4);
}

// The byte wraps between FF and 00. The scan runs again at once so that the matches shown follow
// the new search bytes.
After step_byte(const Row& row, Press press) {
  if (press == Press::kRight) ++*row.byte;
  if (press == Press::kLeft) --*row.byte;
  ram_scan();
  return After::kStay;
}

After add_cheat(const Row&, Press) {
  // A returned text is the reason to show; null means there is nothing to report.
  if (const char* why = add_ram_matches()) message(why);
  return After::kStay;
}

After save_ram(const Row&, Press) {
  take_ram_snapshot();
  // The matches depend on the snapshot, so they are worked out again before message() redraws
  // them.
  ram_scan();
  message("Ram saved !");
  return After::kStay;
}

After toggle_enable(const Row&, Press press) {
  if (moved_record(press)) return After::kStay;
  if (Cheat* cheat = selected_cheat())
    cheat->enable = cheat->enable == kCheatOn ? kCheatOff : kCheatOn;
  return After::kStay;
}

// The first used record decides: enabled, all go off; otherwise all go on.
After toggle_all(const Row&, Press) {
  const Cheat* first = std::find_if(std::begin(cheat_table), std::end(cheat_table),
                                    [](const Cheat& c) { return c.enable != kCheatEmpty; });
  if (first == std::end(cheat_table)) {
    message("Cheats are empty !");
    return After::kStay;
  }
  // With the first used record off and the second on, both end up on; empty records are left out
  // so that they stay empty.
  const uInt8 enable = first->enable == kCheatOn ? kCheatOff : kCheatOn;
  for (Cheat& cheat : cheat_table)
    if (cheat.enable != kCheatEmpty) cheat.enable = enable;
  return After::kStay;
}

After step_value(const Row&, Press press) {
  if (moved_record(press)) return After::kStay;
  if (Cheat* cheat = selected_cheat()) cheat->value += press == Press::kB ? 1 : -1;
  return After::kStay;
}

After import_row(const Row&, Press press) {
  if (moved_record(press)) return After::kStay;
  // The import goes to the index free_cheat_index() gives, not to the record under the cursor.
  import_cheat(free_cheat_index());
  // The import list has run its own button loop meanwhile, so the repeat state kept from before it
  // is dropped.
  theRepeat.forget();
  return After::kStay;
}

After delete_cheat(const Row&, Press press) {
  if (moved_record(press)) return After::kStay;
  if (Cheat* cheat = selected_cheat()) *cheat = Cheat();
  return After::kStay;
}

After load_cheat(const Row&, Press) {
  const int result = choose_and_load_file(kFileCheats);
  theRepeat.forget();
  // Any result other than 1 or -1 returns to the menu without a message.
  if (result == 1) message("File loaded !");
  if (result == -1) message("Can't load file !", false);
  return After::kStay;
}

After save_cheat(const Row&, Press) {
  const bool saved = save_cht_file(per_game_path("cht", ".cht").c_str()) == 0;
  message(saved ? "File saved !" : "Can't save file !", saved);
  return After::kStay;
}

After reset_cheat(const Row&, Press) {
  message("Reset cheat !");
  reset_cheats();
  return After::kStay;
}

After back_to_menu(const Row&, Press) {
  return After::kLeave;
}

// The list is read again after editing, so an import sees what was just written.
After edit_cheat_list(const Row&, Press) {
  text_editor((std::string(home_dir) + "/cheat.txt").c_str());
  forget_import_list();
  return After::kStay;
}

// The order here is the order in which the cursor moves. The rows from y 65 share their height
// with the cheat records drawn in the value column, but a record is picked by cheat_cursor, not by
// the row beside it.
const Row kRows[] = {
    {"Scan Old   :", 5, &ram_search.scan_old, byte_value, step_byte},
    {"Scan New   :", 15, &ram_search.scan_new, byte_value, step_byte},
    {"Poke Value :", 25, &ram_search.poke_value, byte_value, step_byte},
    {"Add Cheat  :", 35, nullptr, nullptr, add_cheat},
    {"Save RAM", 45, nullptr, nullptr, save_ram},
    {"Enable : ", 65, nullptr, nullptr, toggle_enable},
    {"All    : ", 75, nullptr, nullptr, toggle_all},
    {"Value  : ", 85, nullptr, nullptr, step_value},
    {"Import : ", 95, nullptr, nullptr, import_row},
    {"Edit   : ", 105, nullptr, nullptr, edit_cheat_list},
    {"Delete : ", 125, nullptr, nullptr, delete_cheat},
    {"Load cheat", 175, nullptr, nullptr, load_cheat},
    {"Save cheat", 185, nullptr, nullptr, save_cheat},
    {"Reset cheat", 195, nullptr, nullptr, reset_cheat},
    {"Back to Menu", 215, nullptr, nullptr, back_to_menu},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];
// Indexes into kRows, counted from 0. Inserting or moving a row means adjusting these and the
// initial cheat_menu_cursor, 11.
constexpr int kAddCheatRow = 3, kDeleteRow = 10, kResetRow = 13;

void draw_cheat_menu() {
  draw_help_backdrop();
  for (int r = 0; r < kRowCount; ++r) {
    const Row& row = kRows[r];
    // The cursor colour is tested first, so the delete row loses its yellow while it is selected.
    const uInt16 shade = r == cheat_menu_cursor ? colour(0, 255, 255)
                         : r == kDeleteRow      ? colour(255, 255, 0)
                                                : colour(128, 128, 255);
    print_text(kTextX, row.y, row.text, shade);
    if (row.value) print_text(kValueX, row.y, row.value(row).c_str(), shade);
    if (r != kAddCheatRow) continue;
    // The two match lines fall at y 35 and 45, the second beside "Save RAM", which has no value of
    // its own.
    for (int line = 0; line < 2; ++line)
      print_text(kValueX, row.y + 10 * line, match_line(line).c_str(), shade);
  }
  for (int j = 0; j < kCheatCount; ++j)
    print_text(kValueX, 65 + 10 * j, cheat_line(cheat_table[j]).c_str(),
               j == cheat_cursor ? colour(255, 0, 128) : colour(128, 128, 255));
  draw_game_title();
}

struct PressButton {
  uInt32 state;
  Press press;
};
constexpr PressButton kPressButtons[] = {{kButtonRight, Press::kRight},
                                         {kButtonLeft, Press::kLeft},
                                         {kButtonB, Press::kB},
                                         {kButtonX, Press::kX}};

// One accepted button state; true closes the menu.
bool dispatch(uInt32 state) {
  // Tested before the single buttons, because the chord contains L and R, which would otherwise
  // act on their own.
  if ((state & kQuitButtons) == kQuitButtons) quit_program(0);
  if (state & kButtonL) {
    keyboard_menu();
    return true;
  }
  // R runs the reset row wherever the cursor is. The press passed is only a filler that
  // reset_cheat ignores, and the comma expression returns false to keep the menu open.
  if (state & kButtonR) return kRows[kResetRow].action(kRows[kResetRow], Press::kB), false;
  for (const PressButton& button : kPressButtons) {
    // The whole state must equal one button: RIGHT held with UP matches nothing here and moves the
    // cursor up below.
    if (state != button.state) continue;
    const Row& row = kRows[cheat_menu_cursor];
    return row.action && row.action(row, button.press) == After::kLeave;
  }
  if (state & kButtonUp)
    cheat_menu_cursor = (cheat_menu_cursor + kRowCount - 1) % kRowCount;
  else if (state & kButtonDown)
    cheat_menu_cursor = (cheat_menu_cursor + 1) % kRowCount;
  else if (state & (kButtonA | kButtonSelect))
    return true;
  return false;
}

void draw_import_list(const std::vector<std::string>& list) {
  draw_help_backdrop();
  for (int i = 0; i < kImportRows; ++i) {
    const int index = theImportTop + i;
    // Rows past the end of the list are drawn as 52 spaces, so each row covers the same width.
    const bool inList = index < static_cast<int>(list.size());
    const std::string text =
        padded(inList ? list[index].substr(0, kImportWidth) : "", kImportWidth);
    print_text(0, 5 + 10 * i, text.c_str(),
               index == theImportSelection ? colour(255, 0, 128) : colour(128, 128, 255));
  }
}

// The window follows the selection by the least amount.
void keep_selection_visible(int count) {
  // The lower bound is applied last: an empty list gives a limit of -1, which becomes 0.
  theImportSelection = std::max(std::min(theImportSelection, count - 1), 0);
  // With 22 rows, selection 30 and top 0 give a lowest top of 30 - 22 + 1 = 9, which puts the
  // selection on the last row. Going back to selection 5 then pulls the top to 5.
  theImportTop = std::clamp(theImportTop, theImportSelection - kImportRows + 1, theImportSelection);
}

} // namespace

// Returns 1 once a line has been parsed into cheat_table[index], or 0 when SELECT leaves the list.
// The index must be a valid record.
int import_cheat(int index) {
  const std::vector<std::string>& list = import_list();
  const int count = static_cast<int>(list.size());
  MenuRepeat repeat;
  int taken = -1;
  // UP and DOWN may step one past either end; the next pass clamps them, so this list stops at its
  // ends where the cheat menu wraps. B or X on an empty list, or on a line that does not parse,
  // keeps the loop going.
  while (taken < 0) {
    keep_selection_visible(count);
    draw_import_list(list);
    screen_flip();
    const uInt32 state = repeat.next();
    if ((state & kQuitButtons) == kQuitButtons) quit_program(0);
    if (state & kButtonSelect)
      taken = 0;
    else if (state & kButtonUp)
      --theImportSelection;
    else if (state & kButtonDown)
      ++theImportSelection;
    else if (state == kButtonLeft)
      theImportSelection = std::max(theImportSelection - kImportRows, 0);
    else if (state == kButtonRight)
      theImportSelection = std::min(theImportSelection + kImportRows, count - 1);
    else if (state & (kButtonB | kButtonX) && theImportSelection < count &&
             parse_import_line(list[theImportSelection].c_str(), cheat_table[index]))
      taken = 1;
  }
  // The button that ended the list must be up before the caller reads buttons again, or it would
  // act there too.
  wait_release();
  return taken;
}

void cheat_menu() {
  wait_release();
  // An existing snapshot is kept, so a search can go on over several visits to the menu; "Save
  // RAM" replaces it.
  if (ram_snapshot.empty()) take_ram_snapshot();
  ram_scan();
  theRepeat.forget();
  for (;;) {
    draw_cheat_menu();
    screen_flip();
    // Each pass draws before it reads the buttons, so the effect of one press is on the screen
    // before the next is handled.
    if (dispatch(theRepeat.next())) break;
  }
  wait_release();
  clear_both_pages();
}
