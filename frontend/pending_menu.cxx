// Scaffolding until the main menu lands; the owner of menu.cxx deletes this file.
#include "menu.hxx"
const char* const home_dir = ".";
char game_name[256] = "default";
// This one does its full work: folder "kbd" with ".kbd" gives "./kbd/default.kbd" while the name
// is unchanged.
std::string per_game_path(const char* folder, const char* extension) {
  return std::string(home_dir) + "/" + folder + "/" + game_name + extension;
}
Slot slot_table[5];
int slot_cursor = 0;
int comment_exists = 0;
int screenshot_countdown = 0;
void set_game_name(const char*) {}
std::string slot_state_path(int) { return ""; }
std::string slot_picture_path(int) { return ""; }
// 1 reports failure, so callers take each slot operation as not done.
int load_slot(int) { return 1; }
int save_slot(int) { return 1; }
int delete_slot(int) { return 1; }
void load_current_slot() {}
void save_current_slot() {}
void request_screenshot() {}
// Returns at once with the value of a closed menu.
int main_menu() { return 1; }
void draw_game_title() {}
void show_message(int, int, const char*, bool) {}
