#ifndef KEYS_HXX
#define KEYS_HXX

#include "bspf.hxx"

// Key mapping: each physical key index (0 to 12 stand for state bit 1 << index; 13 to 16 are the
// virtual stick) sends an input id in one of three sets, the left and right sets while a shift
// key is held. Ids 0 to 28 are the core's events, 29 to 38 hotkeys, 39 the rewind key (held, not
// pressed once).

enum KeyIndex {
  kKeyUp, kKeyRight, kKeyDown, kKeyLeft, kKeyY, kKeyB, kKeyX, kKeyA, kKeySelect, kKeyStart,
  kKeyLTrigger, kKeyRTrigger, kKeyJoyFire, kKeyJoyUp, kKeyJoyRight, kKeyJoyDown, kKeyJoyLeft,
  kKeyCount
};
constexpr int kPhysicalKeys = 13;
// "UP" ... "JOY_LEFT": the key names of the ".kbd" file, without the set prefix.
extern const char* const kKeyNames[kKeyCount];
// Unless "Swap Analog/Cursor" is on the pad's indices 0 to 3 and the stick's 13 to 16 trade
// places, so by default the pad drives the virtual stick.
int pad_key(int index);

enum KeyId {
  kIdNone = 0, kIdOn, kIdOff, kIdColor, kIdBlackWhite, kIdLDiffA, kIdLDiffB, kIdRDiffA,
  kIdRDiffB, kIdSelect, kIdReset, kIdJ0Up, kIdJ0Down, kIdJ0Left, kIdJ0Right, kIdJ0Fire, kIdJ1Up,
  kIdJ1Down, kIdJ1Left, kIdJ1Right, kIdJ1Fire, kIdP0Resistance, kIdP0Fire, kIdP1Resistance,
  kIdP1Fire, kIdP2Resistance, kIdP2Fire, kIdP3Resistance, kIdP3Fire, kIdFps, kIdJoy, kIdRender,
  kIdLoad, kIdSave, kIdResetConsole, kIdAutoFire, kIdIncFire, kIdDecFire, kIdScreen, kIdRewind,
  kIdCount
};
constexpr int kFirstHotkey = kIdFps;
constexpr int kIdUnassigned = -1, kIdShiftLeft = -2, kIdShiftRight = -3;

// The name shown for an id: its table name, "UNASSIGNED", "L MAPPING", "R MAPPING" or
// "KEY %d" (written into buffer, which must hold 16 bytes, when needed).
const char* key_id_name(int id, char* buffer);

enum KeySet { kSetStandard, kSetLeft, kSetRight, kSetCount };
struct KeyMap {
  int ids[kSetCount][kKeyCount];
};
extern KeyMap key_map;
extern const KeyMap kDefaultKeyMap;
void reset_key_map();
void clear_shift_keys();

// Which shift key's set the next press takes (set by the key handler).
struct ShiftKeys {
  bool left = false, right = false;
};
extern ShiftKeys shift_keys;
// An input id into the core's events as the active player sends it; hotkeys and negative ids
// do nothing.
void send_event(int id, bool pressed);

void keyboard_menu();
// The menu's cursor row and edited set, kept between visits.
extern int keyboard_menu_cursor;
extern int keyboard_menu_set;
// A key row's value stepped by +1 or -1, cycling through -3 .. 39.
int step_key_id(int id, int step);
// 0 on success; 1 when the file cannot be opened (nothing changes). Both shift flags are
// cleared either way.
int load_kbd_file(const char* path);
// 0 on success, 1 when the file cannot be written.
int save_kbd_file(const char* path);

#endif
