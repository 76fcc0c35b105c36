#ifndef OSK_HXX
#define OSK_HXX

#include <string>
#include <vector>

#include "bspf.hxx"

// The on-screen keyboard: a 3 x 3 grid of cells drawn as a 150 x 150 overlay; the pad picks a
// cell, a face button one of its four characters. Its look comes from a skin of twelve images
// under "./graphics/<skin>/".

// The character each face button gives: [page][column + 3 x row][face Y, A, X, B], 0 for
// none. Pages: 0 lower case, 1 upper case, 2 digits and console switches, 3 symbols.
constexpr int kOskPages = 4, kOskCells = 9, kOskFaces = 4;
extern const unsigned char osk_characters[kOskPages][kOskCells][kOskFaces];

// osk_input results besides character codes.
enum OskResult { kOskNothing = 0, kOskMenuButton = 1, kOskKeyboardButton = 2 };

// Whether the keyboard is shown (over the game, the file requester or a menu).
extern bool osk_visible;

// Updates the keyboard from a button state; returns 0, 1, 2 or a character code.
int osk_input(uInt32 state);
// Shows the keyboard; the buttons down now count as held, so the press that opened it gives
// nothing until it is released.
void show_keyboard(uInt32 state);
void hide_keyboard();
// Hidden, centre cell, page 0, nothing held or pending (tests and a new run).
void reset_keyboard();
// Whether the keyboard changed since it was last drawn.
bool keyboard_dirty();
void draw_keyboard();
// Origin = (320 + dx - 150, 240 + dy - 150).
void place_keyboard(int dx, int dy);
// The current skin's twelve images, loaded unless they are. A missing or broken skin is reported
// once on the standard output and leaves no skin: the keyboard then only says so and closes.
void load_keyboard_skin();
void change_keyboard_skin();
// Whether the last try to load a skin failed.
bool keyboard_skin_missing();
// The skins found under "./graphics/" ("name/"), and the current one's index.
const std::vector<std::string>& keyboard_skins();
int keyboard_skin_index();
void set_keyboard_skin_index(int index);
// The per-frame handler while the keyboard is shown over the running game: shows it first when
// hidden; kOskMenuButton when its menu button hid it for the main menu, else kOskNothing.
int keyboard_in_game();
// The input id of a console-switch key code, or -1.
int char_to_id(int code);

#endif
