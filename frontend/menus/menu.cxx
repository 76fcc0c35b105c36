/*
 * Draws the main menu, runs its items and keeps the save slots of the current game. main_menu
 * redraws the screen, takes a button state and hands it to dispatch, which moves the cursor or
 * calls the selected item's action; the returned Outcome tells whether the menu stays, closes or
 * forgets the button repeat. The slot items, the drawing code and the current-slot functions share
 * slot_table and slot_cursor. set_game_name has to run when the game changes, since slot paths are
 * built from game_name and the table is refilled there.
 */
#include "menus/menu.hxx"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include "bridges.hxx"
#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "hardware/clock.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "input/buttons.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "menus/editor.hxx"
#include "menus/help.hxx"
#include "menus/requester.hxx"
#include "menus/settings.hxx"
#include "screen/draw.hxx"

// Mirrors the slot files, so drawing needs no file access: scan_slots fills it for a game,
// save_slot and delete_slot update single entries.
Slot slot_table[kSlotCount];
int slot_cursor = 0;
int comment_exists = 0;
int screenshot_countdown = 0;
int main_menu_cursor = 6; // "Load Rom"

namespace {

constexpr int kMessageX = 90, kMessageY = 110;
// The title ends at x = 300, one glyph clear of the screen's widest text, and keeps at least
// eight glyphs of the name.
constexpr int kTitleEnd = 300, kTitleGap = 6, kTitlePrefixGlyphs = 6, kMinTitleName = 8;
constexpr int kVolumeStep = 2;

// Cut or padded with spaces to exactly width characters.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// Reads game_name at each call, so a slot number points to other files once the game changes: slot
// 2 of "tank" is "<home>/save/sav_tank_2.sta".
std::string slot_path(int slot, const char* extension) {
  char name[300];
  std::snprintf(name, sizeof name, "%s/save/sav_%s_%d%s", home_dir, game_name, slot, extension);
  return name;
}

// "sav_<name>_<digit>" names the game <name>: a slot file loaded as a cartridge keeps its game.
bool name_from_slot_file(const char* part, char* name) {
  if (strncasecmp(part, "sav_", 4) != 0) return false;
  // Searching from the end keeps underscores inside the name: "sav_my_game_0" gives "my_game". The
  // copied length is the distance from the prefix to that underscore, here 7. name is written only
  // on a match and must hold sizeof game_name bytes.
  const char* last = std::strrchr(part + 4, '_');
  if (!last || last[1] < '0' || last[1] > '5') return false;
  std::snprintf(name, sizeof game_name, "%.*s", static_cast<int>(last - (part + 4)), part + 4);
  return true;
}

// Each record is cleared first, so nothing of the previous game's slot survives when a file is
// missing. The state file's modification time serves as the time of the save.
void scan_slots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Slot& record = slot_table[slot];
    record = Slot();
    struct stat info;
    if (stat(slot_state_path(slot).c_str(), &info) == 0) {
      record.used = 1;
      record.saved_at = info.st_mtime;
    }
    if (slot_thumbnails[slot] &&
        load_png_into(slot_thumbnails[slot], slot_picture_path(slot).c_str()))
      record.has_thumbnail = 1;
  }
}

void set_audio_paused(bool paused) {
  if (run_options.atari_snd_enable.load(std::memory_order_relaxed)) SDL_PauseAudio(paused ? 1 : 0);
}

// The menu's items: a text, a row, a colour when not selected, a value column and an action.
enum class Outcome { kStay, kClose, kOpenedScreen };
using Action = Outcome (*)(int step);
struct Rgb {
  int r, g, b;
};
// A null value means no value column. The action gets step 1 for Right, -1 for Left and 0 for B or
// X.
struct MenuItem {
  const char* text;
  int y;
  Rgb colour;
  int (*value)();
  Action action;
};

constexpr Rgb kItemColour = {128, 128, 255}, kSelectedColour = {0, 255, 255};

uInt16 colour_of(Rgb rgb) {
  return map_rgb(rgb.r, rgb.g, rgb.b);
}

// Declared early because the actions below redraw the menu, while its definition needs kMainItems,
// which in turn points to those actions.
void draw_main_menu();

// Shown on the menu until the player presses a button.
std::string theNotice;

// One row or more per line, at the message place.
void draw_notice() {
  int y = kMessageY;
  for (size_t start = 0; start < theNotice.size();) {
    // After the last newline find returns npos, which min turns into the end of the text; start
    // then passes the size and the loop ends.
    const size_t end = std::min(theNotice.find('\n', start), theNotice.size());
    y = print_text(kMessageX, y, theNotice.substr(start, end - start).c_str(), map_rgb(255, 0, 0));
    start = end + 1;
  }
}

// Redraws first, so the message lies over the current state, such as a slot just saved or deleted.
void message(const char* text, bool success) {
  draw_main_menu();
  show_message(kMessageX, kMessageY, text, success);
}

// Adding kSlotCount keeps the sum from going negative: from slot 0, step -1 gives (0 - 1 + 5) % 5
// = 4. The returned step lets slot_item tell a move from B or X.
int move_slot(int step) {
  slot_cursor = (slot_cursor + step + kSlotCount) % kSlotCount;
  return step;
}

Outcome screenshot_item(int) {
  request_screenshot();
  return Outcome::kClose;
}

Outcome volume_item(int step) {
  // Limited to 0 .. 100: 99 + 2 = 101 is stored as 100, and 1 - 2 = -1 as 0.
  int volume = hw_get_volume() + step * kVolumeStep;
  hw_volume.store(volume < 0 ? 0 : volume > 100 ? 100 : volume, std::memory_order_relaxed);
  return Outcome::kStay;
}

// A slot item's action on the slot under the cursor; a used slot is needed to load or delete.
struct SlotAction {
  int (*operation)(int slot);
  bool needsUsedSlot;
  const char* done;
  const char* failed;
  bool closesOnSuccess;
};

// Left and Right only move the slot cursor; step 0 goes on to the operation, which reports success
// as 0. The check for an empty slot comes before any file is touched.
Outcome slot_item(int step, const SlotAction& action) {
  if (move_slot(step)) return Outcome::kStay;
  if (action.needsUsedSlot && !slot_table[slot_cursor].used) {
    message("Slot is empty !", true);
    return Outcome::kStay;
  }
  const bool succeeded = action.operation(slot_cursor) == 0;
  message(succeeded ? action.done : action.failed, succeeded);
  return succeeded && action.closesOnSuccess ? Outcome::kClose : Outcome::kStay;
}

Outcome load_slot_item(int step) {
  return slot_item(step, {load_slot, true, "File loaded !", "Can't load file !", true});
}

Outcome save_slot_item(int step) {
  return slot_item(step, {save_slot, false, "File saved !", "Can't save file !", false});
}

Outcome delete_slot_item(int step) {
  return slot_item(step, {delete_slot, true, "File deleted !", "Can't delete file !", false});
}

// A cartridge load's message (none when nothing was chosen); true when it loaded.
bool show_load_result(int result) {
  if (result == 1) message("File loaded !", true);
  if (result == -1) message("Can't load file !", false);
  return result == 1;
}

// A cancelled requester and a failed load both lead back to the menu.
Outcome load_rom_item(int) {
  return show_load_result(choose_and_load_file(kFileCartridge)) ? Outcome::kClose
                                                                 : Outcome::kOpenedScreen;
}

Outcome help_item(int) {
  help_viewer();
  return Outcome::kOpenedScreen;
}

Outcome comment_item(int) {
  text_editor(per_game_path("txt", ".txt").c_str());
  return Outcome::kOpenedScreen;
}

Outcome cheats_item(int) {
  cheat_menu();
  return Outcome::kOpenedScreen;
}

Outcome keyboard_item(int) {
  keyboard_menu();
  return Outcome::kOpenedScreen;
}

Outcome joystick_item(int) {
  joystick_menu();
  return Outcome::kOpenedScreen;
}

Outcome settings_item(int) {
  settings_menu();
  return Outcome::kOpenedScreen;
}

Outcome reset_item(int) {
  draw_main_menu();
  // Flipped before the reset so the text is on screen during it and for the second that follows.
  print_text(kMessageX, kMessageY, "Reset Atari !", map_rgb(255, 0, 0));
  screen_flip();
  emu_reset();
  sleep_ms(1000);
  return Outcome::kClose;
}

Outcome back_item(int) {
  return Outcome::kClose;
}

Outcome exit_item(int) {
  draw_main_menu();
  print_text(kMessageX, kMessageY, "press X to confirm !", map_rgb(255, 0, 0));
  screen_flip();
  // The button that chose Exit may still be held; without this wait an X press would confirm
  // itself.
  wait_release();
  if (wait_buttons() & kButtonX) {
    clear_both_pages();
    quit_program(0);
  }
  // Any button but X cancels, and it is let go here so that it does not also act on the menu.
  wait_release();
  return Outcome::kOpenedScreen;
}

int screenshot_value() {
  return screenshot_counter;
}

int volume_value() {
  return hw_get_volume();
}

// Indexes into kMainItems count from 0, so this is the eighth row. Moving rows means adjusting
// this, kResetItem and the starting value of main_menu_cursor.
constexpr int kCommentItem = 7;
const MenuItem kMainItems[] = {
    {"Save Screenshot :", 5, kItemColour, screenshot_value, screenshot_item},
    {"Volume          :", 15, kItemColour, volume_value, volume_item},
    {"Load Slot", 35, kItemColour, nullptr, load_slot_item},
    {"Save Slot", 45, kItemColour, nullptr, save_slot_item},
    {"Delete Slot", 55, kItemColour, nullptr, delete_slot_item},
    {"Help", 75, {0, 255, 0}, nullptr, help_item},
    {"Load Rom", 95, kItemColour, nullptr, load_rom_item},
    {"New comment", 115, kItemColour, nullptr, comment_item},
    {"Cheats", 125, kItemColour, nullptr, cheats_item},
    {"Keyboard", 135, kItemColour, nullptr, keyboard_item},
    {"Joystick", 145, kItemColour, nullptr, joystick_item},
    {"Settings", 155, kItemColour, nullptr, settings_item},
    {"Reset Atari", 175, kItemColour, nullptr, reset_item},
    {"Back to Atari", 185, kItemColour, nullptr, back_item},
    {"Exit", 205, {255, 0, 0}, nullptr, exit_item},
};
constexpr int kItemCount = sizeof kMainItems / sizeof kMainItems[0];
constexpr int kResetItem = 12;

void draw_items() {
  for (int i = 0; i < kItemCount; ++i) {
    const MenuItem& item = kMainItems[i];
    const char* text = i == kCommentItem && comment_exists ? "View comment" : item.text;
    const uInt16 colour = colour_of(i == main_menu_cursor ? kSelectedColour : item.colour);
    print_text(10, item.y, text, colour);
    if (!item.value) continue;
    print_text(120, item.y, padded(std::to_string(item.value()), 4).c_str(), colour);
  }
}

void draw_slots() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    char text[64] = "- empty";
    const Slot& record = slot_table[slot];
    if (record.used) {
      // tm_mon counts months from 0, hence the + 1 below: 5 March prints as "05/03".
      std::tm when = {};
      localtime_r(&record.saved_at, &when);
      std::snprintf(text, sizeof text, "- %02d/%02d %02d:%02d:%02d", when.tm_mday, when.tm_mon + 1,
                    when.tm_hour, when.tm_min, when.tm_sec);
    }
    const Rgb colour = slot == slot_cursor ? Rgb{255, 0, 128} : kItemColour;
    print_text(100, 35 + 10 * slot, padded(text, 32).c_str(), colour_of(colour));
  }
}

// The title comes after the items and slots because its room depends on the widest text drawn so
// far. The notice follows it, so a long line there does not shorten the name.
void draw_main_menu() {
  draw_main_backdrop();
  draw_items();
  draw_slots();
  SDL_Surface* thumbnail =
      slot_table[slot_cursor].has_thumbnail ? slot_thumbnails[slot_cursor] : default_thumbnail();
  if (thumbnail) blit_at(170, 125, thumbnail);
  draw_game_title();
  draw_notice();
}

// One accepted button state; true when the menu closes.
bool dispatch(uInt32 state, MenuRepeat& repeat) {
  if (state & kButtonL) return settings_item(0), repeat.forget(), false;
  if (state & kButtonR) return kMainItems[kResetItem].action(0), true;
  // Compares the whole state, so Right held with Up gives 2, meaning no item action, and falls
  // through to the cursor tests. Rows that ignore the step, such as Load Rom, act on Left and
  // Right just as on B.
  const int step = state == kButtonRight                    ? 1
                   : state == kButtonLeft                   ? -1
                   : state == kButtonB || state == kButtonX ? 0
                                                            : 2;
  if (step != 2) {
    const Action action = kMainItems[main_menu_cursor].action;
    const Outcome outcome = action ? action(step) : Outcome::kStay;
    if (outcome == Outcome::kOpenedScreen) repeat.forget();
    return outcome == Outcome::kClose;
  }
  if (state & kButtonUp)
    main_menu_cursor = (main_menu_cursor + kItemCount - 1) % kItemCount;
  else if (state & kButtonDown)
    main_menu_cursor = (main_menu_cursor + 1) % kItemCount;
  else if (state & (kButtonA | kButtonSelect))
    return true;
  return false;
}

// Waits first, so the button that closed the menu is no longer down when the game goes on.
void close_menu() {
  wait_release();
  clear_both_pages();
  blit_clear(0);
  set_audio_paused(false);
}

} // namespace

std::string slot_state_path(int slot) {
  return slot_path(slot, ".sta");
}

std::string slot_picture_path(int slot) {
  return slot_path(slot, ".png");
}

// name_from_slot_file leaves game_name alone unless it matches, and an empty result becomes
// "default". The name must be final before scan_slots, which builds its paths from it.
void set_game_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* part = slash ? slash + 1 : path;
  if (!name_from_slot_file(part, game_name)) std::snprintf(game_name, sizeof game_name, "%s", part);
  if (!game_name[0]) std::snprintf(game_name, sizeof game_name, "default");
  scan_slots();
  comment_exists = file_exists(per_game_path("txt", ".txt"));
}

int load_slot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return 1;
  return emu_load_state(slot_state_path(slot).c_str()) == 0 ? 0 : 1;
}

int save_slot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return 1;
  const int result = emu_save_state(slot_state_path(slot).c_str());
  if (result != 0) return result;
  struct stat info;
  // The state is already written, so a failed stat still returns success and leaves the table
  // entry as it was.
  if (stat(slot_state_path(slot).c_str(), &info) != 0) return 0;
  Slot& record = slot_table[slot];
  record.saved_at = info.st_mtime;
  record.used = 1;
  // Cleared before the picture is written: if that fails, the slot has no thumbnail but the save
  // still counts.
  record.has_thumbnail = 0;
  if (slot_thumbnails[slot] &&
      save_thumbnail(slot_thumbnails[slot], slot_picture_path(slot).c_str()))
    record.has_thumbnail = 1;
  return 0;
}

int delete_slot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return 1;
  // When the state file cannot be removed, the picture and the table entry stay too.
  if (std::remove(slot_state_path(slot).c_str()) != 0) return 1;
  slot_table[slot] = Slot();
  // The picture goes with its state, so no preview shows a save that is gone.
  if (file_exists(slot_picture_path(slot))) std::remove(slot_picture_path(slot).c_str());
  return 0;
}

void load_current_slot() {
  if (slot_table[slot_cursor].used) load_slot(slot_cursor);
}

void save_current_slot() {
  save_slot(slot_cursor);
}

// Takes no picture itself; a second request during the countdown starts it again at ten.
void request_screenshot() {
  screenshot_countdown = 10;
}

void draw_game_title() {
  // With glyphs 6 wide and text reaching x = 174, (300 - 6 - 174) / 6 - 6 leaves 14 glyphs for the
  // name. At x = 234 only 4 would be left, and the minimum of 8 applies.
  const int room = (kTitleEnd - kTitleGap - text_right()) / font_width - kTitlePrefixGlyphs;
  const std::string title = emu_has_console()
                                ? "Game: " + fit_text(game_name, std::max(room, kMinTitleName))
                                : "No game loaded";
  print_text(kTitleEnd - font_width * glyph_count(title), 5, title.c_str(), map_rgb(255, 255, 255));
}

void set_menu_notice(const std::string& text) {
  theNotice = text;
  // Trailing newlines would draw as empty rows; a text of newlines alone becomes no notice.
  while (!theNotice.empty() && theNotice.back() == '\n')
    theNotice.pop_back();
}

// Blocks for the whole second without reading buttons.
void show_message(int x, int y, const char* text, bool success) {
  print_text(x, y, text, success ? map_rgb(255, 255, 0) : map_rgb(255, 0, 0));
  screen_flip();
  sleep_ms(1000);
}

int main_menu() {
  set_audio_paused(true);
  // The button that opened the menu must be up before states are read, or it would act on an item.
  wait_release();
  MenuRepeat repeat;
  for (;;) {
    draw_main_menu();
    screen_flip();
#ifdef __EMSCRIPTEN__
    // A cartridge given to the page loads as one chosen in the requester; the game goes on.
    if (const char* offered = web_take_cartridge()) {
      show_load_result(load_chosen_file(offered, kFileCartridge));
      break;
    }
#endif
    // The notice is cleared before dispatch, so an action's message at the same place is not drawn
    // over it.
    const uInt32 state = repeat.next();
    theNotice.clear();
    if (dispatch(state, repeat)) break;
  }
  close_menu();
  return 1;
}
