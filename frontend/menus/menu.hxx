#ifndef MENU_HXX
#define MENU_HXX

#include <ctime>
#include <string>

#include "bspf.hxx"
#include "files/key_file.hxx"

// The main menu and the five save slots of the current game.

struct Slot {
  int used = 0;
  int has_thumbnail = 0;
  std::time_t saved_at = 0;
};
extern Slot slot_table[];
extern int slot_cursor;
extern int comment_exists;
// Drawn frames until a screenshot is taken; 0 when idle.
extern int screenshot_countdown;

// path: a cartridge path without its extension ("" for "default"). Rescans the slots.
void set_game_name(const char* path);
std::string slot_state_path(int slot);
std::string slot_picture_path(int slot);
// 0 on success, 1 for a slot above 4 or a failed load.
int load_slot(int slot);
int save_slot(int slot);
int delete_slot(int slot);
// The slot under the cursor; loading an empty slot does nothing.
void load_current_slot();
void save_current_slot();
void request_screenshot();

// Runs until closed; returns 1.
int main_menu();
// The selected item, kept between visits.
extern int main_menu_cursor;
// "Game: <name>" ending at x = 300, y = 5, as every menu shows it, drawn last: the name is cut
// to the room right of the widest text drawn over the backdrop (at least eight glyphs). Without
// a console it says "No game loaded".
void draw_game_title();
// A result message (yellow on success, red on failure) over what the caller has just drawn;
// flipped and shown for one second.
void show_message(int x, int y, const char* text, bool success);
// Lines for the main menu's message place (red), shown until the player presses a button there.
void set_menu_notice(const std::string& text);

#endif
