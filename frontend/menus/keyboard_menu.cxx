// The key-mapping menu and the ".kbd" files it loads and saves.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/files.hxx"
#include "files/key_file.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "input/keys.hxx"
#include "input/osk.hxx"
#include "menus/menu.hxx"
#include "menus/requester.hxx"
#include "screen/draw.hxx"

int keyboard_menu_cursor = 17; // "Load Keyboard"
int keyboard_menu_set = kSetStandard;

namespace {

// The range of ids that step_key_id runs through, both ends included.
constexpr int kLowestId = kIdShiftRight, kHighestId = kIdCount - 1;
constexpr const char* kSetNames[kSetCount] = {"standard", "left", "right"};
// No key name starts with either prefix, so a name splits into set and key unambiguously.
constexpr const char* kSetPrefixes[kSetCount] = {"", "L_", "R_"};

constexpr int kTextX = 10, kValueX = 80, kMessageX = 180, kMessageY = 80;
constexpr uInt32 kMessageMs = 1000;

// The sets being edited; they reach key_map only by a commit.
KeyMap theWorking;
// Shared by the menu loop and the load row, which resets it after the file chooser has taken input
// of its own.
MenuRepeat theRepeat;

enum class After { Stay, Leave };

// One menu line. A key of -1 marks a row that edits no mapping, and a null value function leaves
// the value column blank.
struct Row {
  const char* text;
  int y;
  int key; // the key index a key row edits
  std::string (*value)(const Row&);
  After (*action)(const Row&, int step);
};

void reload_working() {
  theWorking = key_map;
}

// A shift key stays a shift key in every set.
void keep_shift_keys() {
  for (int key = 0; key < kKeyCount; ++key) {
    const int id = theWorking.ids[kSetStandard][key];
    // The standard set decides: a shift there is copied over the same key of the left and right
    // sets, while a shift found only in one of those is not spread.
    if (id != kIdShiftLeft && id != kIdShiftRight) continue;
    theWorking.ids[kSetLeft][key] = theWorking.ids[kSetRight][key] = id;
  }
}

// Shift keys are evened out first, so key_map never receives sets from here that disagree with the
// standard set's shifts.
void commit() {
  keep_shift_keys();
  key_map = theWorking;
}

// step +1 goes standard, left, right; -1 the other way round.
void change_set(int step) {
  // Done before the switch, so a shift just given in the standard set already shows in the set
  // that comes up next.
  keep_shift_keys();
  // Adding kSetCount keeps the left operand from going negative: from standard, step -1 gives (0 +
  // 3 - 1) % 3 = 2, the right set.
  keyboard_menu_set = (keyboard_menu_set + kSetCount + step) % kSetCount;
}

void draw_keyboard_menu();

// Redraws the menu under the message, then holds it for a second without reading the pad. Failures
// come in red, and so do the hotkey and reset notices, which pass false.
void show_result(const char* text, bool success) {
  draw_keyboard_menu();
  print_text(kMessageX, kMessageY, text, success ? map_rgb(255, 255, 0) : map_rgb(255, 0, 0));
  screen_flip();
  sleep_ms(kMessageMs);
}

std::string padded(const char* text, int width) {
  // Text is left-aligned and filled with spaces up to the width; the buffer bounds the result to
  // 31 characters.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%-*s", width, text);
  return buffer;
}

std::string set_value(const Row&) {
  return padded(kSetNames[keyboard_menu_set], 20);
}

std::string key_value(const Row& row) {
  char buffer[16];
  // padded copies the name into a string, so nothing refers to the local buffer after the return.
  return padded(key_id_name(theWorking.ids[keyboard_menu_set][row.key], buffer), 12);
}

// The skin's directory name without its '/'; "none" while no skin could be loaded.
std::string skin_value(const Row&) {
  const std::vector<std::string>& skins = keyboard_skins();
  if (skins.empty() || keyboard_skin_missing()) return "none";
  const std::string& skin = skins[keyboard_skin_index()];
  return skin.substr(0, skin.find('/'));
}

// Wraps at both ends; the step 0 of B and X goes back like LEFT.
After change_skin(const Row&, int step) {
  const int count = static_cast<int>(keyboard_skins().size());
  if (count == 0) return After::Stay;
  // With 4 skins, going back from index 0 gives (0 + 4 - 1) % 4 = 3. The new skin takes effect at
  // once and does not wait for a commit.
  set_keyboard_skin_index((keyboard_skin_index() + count + (step > 0 ? 1 : -1)) % count);
  change_keyboard_skin();
  return After::Stay;
}

After change_set_row(const Row&, int step) {
  // As on the skin row, B and X bring step 0 and go back.
  change_set(step > 0 ? +1 : -1);
  return After::Stay;
}

After step_key_row(const Row& row, int step) {
  int& id = theWorking.ids[keyboard_menu_set][row.key];
  // B and X pass step 0, which leaves the mapping as it is.
  if (step != 0) id = step_key_id(id, step);
  return After::Stay;
}

After load_keyboard(const Row&, int) {
  const int result = choose_and_load_file(kFileKeyboard);
  theRepeat.forget();
  if (result == 1) show_result("File loaded !", true);
  if (result == -1) show_result("Can't load file !", false);
  // Runs whatever the chooser returned, so edits not yet committed give way to the sets in
  // key_map. A result other than 1 or -1 gets no message.
  reload_working();
  keyboard_menu_set = kSetStandard;
  return After::Stay;
}

After save_keyboard(const Row&, int) {
  // The file is written from key_map, so the edits must be committed first. They stay in force
  // even when the write fails.
  commit();
  const bool saved = save_kbd_file(per_game_path("kbd", ".kbd").c_str()) == 0;
  show_result(saved ? "File saved !" : "Can't save file !", saved);
  return After::Stay;
}

// Restores the entries whose default is a hotkey and leaves the rest of key_map alone. It writes
// key_map directly, then copies it back, so uncommitted edits to other keys are dropped.
After set_hotkeys(const Row&, int) {
  show_result("Set Hotkeys !", false);
  for (int set = 0; set < kSetCount; ++set)
    for (int key = 0; key < kKeyCount; ++key)
      if (kDefaultKeyMap.ids[set][key] >= kFirstHotkey)
        key_map.ids[set][key] = kDefaultKeyMap.ids[set][key];
  reload_working();
  return After::Stay;
}

After reset_keyboard(const Row&, int) {
  show_result("Reset Keyboard !", false);
  reset_key_map();
  // Without this the rows would still show the old sets, and the next commit would undo the reset.
  reload_working();
  return After::Stay;
}

After back_to_menu(const Row&, int) {
  commit();
  return After::Leave;
}

constexpr Row kRows[] = {
    {"Skin     :", 5, -1, skin_value, change_skin},
    {"Mapping  :", 15, -1, set_value, change_set_row},
    {"Up       :", 25, kKeyUp, key_value, step_key_row},
    {"Down     :", 35, kKeyDown, key_value, step_key_row},
    {"Left     :", 45, kKeyLeft, key_value, step_key_row},
    {"Right    :", 55, kKeyRight, key_value, step_key_row},
    {"X        :", 65, kKeyX, key_value, step_key_row},
    {"A        :", 75, kKeyA, key_value, step_key_row},
    {"Y        :", 85, kKeyY, key_value, step_key_row},
    {"B        :", 95, kKeyB, key_value, step_key_row},
    {"LTrigger :", 105, kKeyLTrigger, key_value, step_key_row},
    {"RTrigger :", 115, kKeyRTrigger, key_value, step_key_row},
    {"JoyFire  :", 125, kKeyJoyFire, key_value, step_key_row},
    {"JoyUp    :", 135, kKeyJoyUp, key_value, step_key_row},
    {"JoyDown  :", 145, kKeyJoyDown, key_value, step_key_row},
    {"JoyLeft  :", 155, kKeyJoyLeft, key_value, step_key_row},
    {"JoyRight :", 165, kKeyJoyRight, key_value, step_key_row},
    {"Load Keyboard", 185, -1, nullptr, load_keyboard},
    {"Save Keyboard", 195, -1, nullptr, save_keyboard},
    {"Set Hotkeys", 205, -1, nullptr, set_hotkeys},
    {"Reset Keyboard", 215, -1, nullptr, reset_keyboard},
    {"Back to Menu", 225, -1, nullptr, back_to_menu},
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

void draw_keyboard_menu() {
  draw_help_backdrop();
  for (int r = 0; r < kRowCount; ++r) {
    const Row& row = kRows[r];
    // The selected row is cyan, which takes precedence over the green of the "Mapping" row.
    const uInt16 colour = r == keyboard_menu_cursor ? map_rgb(0, 255, 255)
                          : r == 1                  ? map_rgb(0, 255, 0)
                                                    : map_rgb(128, 128, 255);
    print_text(kTextX, row.y, row.text, colour);
    if (row.value) print_text(kValueX, row.y, row.value(row).c_str(), colour);
  }
  draw_game_title();
  if (osk_visible) {
    place_keyboard(-10, -50);
    draw_keyboard();
  }
}

// These states are compared for equality, so RIGHT held together with UP matches no entry and goes
// on to the cursor tests in dispatch.
struct StepButton {
  uInt32 state;
  int step;
};
constexpr StepButton kStepButtons[] = {
    {kButtonRight, +1}, {kButtonLeft, -1}, {kButtonB, 0}, {kButtonX, 0}};

bool on_key_row() {
  return kRows[keyboard_menu_cursor].key >= 0;
}

// A console-switch key of the keyboard maps the selected key row to that switch.
void keyboard_first(uInt32 state) {
  const int code = osk_input(state);
  if (code == kOskMenuButton || code == kOskKeyboardButton) {
    // The closing button must be up before the keyboard goes, or the next pass would hand the same
    // press to dispatch.
    wait_release();
    hide_keyboard();
  } else if (char_to_id(code) >= 0 && on_key_row()) {
    theWorking.ids[keyboard_menu_set][kRows[keyboard_menu_cursor].key] = char_to_id(code);
  }
}

void open_keyboard(uInt32 state) {
  // The keyboard can assign switches to key rows only, so the cursor moves to the first of them.
  if (!on_key_row()) keyboard_menu_cursor = 2; // "Up"
  show_keyboard(state);
}

// One accepted button state; true leaves the menu.
bool dispatch(uInt32 state) {
  if (state & (kButtonL | kButtonR)) {
    change_set(state & kButtonL ? -1 : +1);
    // One press changes the set once, however long the trigger is held.
    wait_release();
    return false;
  }
  for (const StepButton& button : kStepButtons) {
    if (state != button.state) continue;
    const Row& row = kRows[keyboard_menu_cursor];
    return row.action && row.action(row, button.step) == After::Leave;
  }
  if (state & kButtonUp) {
    // From the top row, (0 + 22 - 1) % 22 = 21 selects "Back to Menu".
    keyboard_menu_cursor = (keyboard_menu_cursor + kRowCount - 1) % kRowCount;
  } else if (state & kButtonDown) {
    keyboard_menu_cursor = (keyboard_menu_cursor + 1) % kRowCount;
  } else if (state & kButtonA) {
    return true;
  } else if (state & kButtonSelect) {
    commit();
    return true;
  } else if (state & kButtonStart) {
    open_keyboard(state);
  }
  return false;
}

// A file line's name with its set prefix.
void read_kbd_line(const char* name, const char* value, KeyMap& map) {
  // Runs from the last set down because the standard prefix is empty and matches any name; tried
  // first, it would claim the "L_" and "R_" lines as well. Case is ignored, and a name that fits
  // no key changes nothing.
  for (int set = kSetCount - 1; set >= 0; --set) {
    const size_t prefix = std::strlen(kSetPrefixes[set]);
    if (strncasecmp(name, kSetPrefixes[set], prefix) != 0) continue;
    for (int key = 0; key < kKeyCount; ++key)
      if (strcasecmp(name + prefix, kKeyNames[key]) == 0)
        map.ids[set][key] = static_cast<int>(std::strtol(value, nullptr, 10));
    return;
  }
}

// Writes one name=number line for each key of each set, in the form that read_kbd_line splits
// again.
std::string kbd_lines() {
  std::string text;
  for (int set = 0; set < kSetCount; ++set)
    for (int key = 0; key < kKeyCount; ++key)
      text += std::string(kSetPrefixes[set]) + kKeyNames[key] + "=" +
              std::to_string(key_map.ids[set][key]) + "\n";
  return text;
}

} // namespace

// Passing either end of the range goes to the other end: one step up from kHighestId gives
// kLowestId.
int step_key_id(int id, int step) {
  id += step;
  if (id < kLowestId) return kHighestId;
  if (id > kHighestId) return kLowestId;
  return id;
}

void keyboard_menu() {
  wait_release();
  // Each visit starts from the sets in force, so edits abandoned with A do not come back.
  reload_working();
  theRepeat.forget();
  for (;;) {
    draw_keyboard_menu();
    screen_flip();
    // The keyboard needs the releases too, so that a held button lets it go.
    if (osk_visible)
      keyboard_first(theRepeat.next_state());
    else if (dispatch(theRepeat.next()))
      break;
  }
  wait_release();
  clear_both_pages();
}

int load_kbd_file(const char* path) {
  // Lines are read into a copy that starts as the current map. Keys the file does not name keep
  // their mapping, and a failed read leaves key_map untouched.
  KeyMap map = key_map;
  const int result = read_key_lines(
      path, [&](const char* name, const char* value) { read_kbd_line(name, value, map); });
  if (result == 0) key_map = map;
  // Done after a failed read too.
  clear_shift_keys();
  return result;
}

// Saves key_map, so a caller with edits in theWorking has to commit them beforehand.
int save_kbd_file(const char* path) {
  return write_file_safely(path, kbd_lines());
}
