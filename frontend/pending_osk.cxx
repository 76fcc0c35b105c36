// Scaffolding until the on-screen keyboard lands; the owner of osk.cxx deletes this file.
#include "osk.hxx"
bool osk_visible = false;
int osk_input(uInt32) { return kOskNothing; }
void draw_keyboard() {}
void place_keyboard(int, int) {}
void load_keyboard_skin() {}
void change_keyboard_skin() {}
const std::vector<std::string>& keyboard_skins() {
  static const std::vector<std::string> none;
  return none;
}
int keyboard_skin_index() { return 0; }
void set_keyboard_skin_index(int) {}
void keyboard_in_game() {}
int char_to_id(int) { return -1; }
