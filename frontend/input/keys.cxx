/*
 * Holds the live key map and its defaults, names input ids for display and passes ids on to the
 * emulated controllers. pad_key settles which row of a set a physical direction uses, and
 * send_event applies the active player before the core sees an id. The map and the shift flags are
 * separate globals: resetting one leaves the other as it was.
 */
#include "input/keys.hxx"

#include <cstdio>

#include "Event.hxx"
#include "bridges.hxx"
#include "input/joystick.hxx"

// Ids 0 to 28 are handed to the core unchanged, so both tables must keep one order.
static_assert(int(kIdColor) == Event::SwitchColor && int(kIdReset) == Event::SwitchReset);
// Each pair pins the two ends of a run; the order inside a run has to be kept by hand.
static_assert(int(kIdJ0Up) == Event::LeftJoyUp && int(kIdJ1Fire) == Event::RightJoyFire);
static_assert(int(kIdP0Resistance) == Event::Paddle0Resistance &&
              int(kIdP3Fire) == Event::Paddle3Fire);

namespace {

// The position is the id, so a new name goes at the same place as its KeyId. The negative ids are
// named in key_id_name.
constexpr const char* kIdNames[kIdCount] = {
    // clang-format off
    "None", "On", "Off", "Color", "B&W", "LDiffA", "LDiffB", "RDiffA", "RDiffB", "Select", "Reset",
    "J0_Up", "J0_Down", "J0_Left", "J0_Right", "J0_Fire",
    "J1_Up", "J1_Down", "J1_Left", "J1_Right", "J1_Fire",
    "P0_Resistance", "P0_Fire", "P1_Resistance", "P1_Fire",
    "P2_Resistance", "P2_Fire", "P3_Resistance", "P3_Fire",
    "C_FPS", "C_JOY", "C_RENDER", "C_LOAD", "C_SAVE",
    "C_RESET", "C_AUTOFIRE", "C_INCFIRE", "C_DECFIRE", "C_SCREEN", "Rewind",
    // clang-format on
};

} // namespace

const char* const kKeyNames[kKeyCount] = {
    "UP",       "RIGHT",  "DOWN",      "LEFT",     "Y",        "B",
    "X",        "A",      "SELECT",    "START",    "LTRIGGER", "RTRIGGER",
    "JOY_FIRE", "JOY_UP", "JOY_RIGHT", "JOY_DOWN", "JOY_LEFT",
};

// Indexed [set][key]: the pad drives player 2 and the stick player 1; L and R shift. L with the
// pad's LEFT rewinds, whichever of LEFT and JOY_LEFT the pad stands for.
const KeyMap kDefaultKeyMap = {{
    {kIdJ1Up, kIdJ1Right, kIdJ1Down, kIdJ1Left, kIdReset, kIdSelect, kIdJ0Fire, kIdRDiffA,
     kIdUnassigned, kIdUnassigned, kIdShiftLeft, kIdShiftRight, kIdJ0Fire, kIdJ0Up, kIdJ0Right,
     kIdJ0Down, kIdJ0Left},
    {kIdJ1Up, kIdJ1Right, kIdJ1Down, kIdRewind, kIdLoad, kIdRender, kIdSave, kIdFps, kIdUnassigned,
     kIdUnassigned, kIdShiftLeft, kIdShiftRight, kIdJ0Fire, kIdJ0Up, kIdJ0Right, kIdJ0Down,
     kIdRewind},
    {kIdJ1Up, kIdIncFire, kIdJ1Down, kIdDecFire, kIdReset, kIdSelect, kIdAutoFire, kIdRDiffB,
     kIdUnassigned, kIdUnassigned, kIdShiftLeft, kIdShiftRight, kIdJ0Fire, kIdJ0Up, kIdJ0Right,
     kIdJ0Down, kIdJ0Left},
}};

KeyMap key_map = kDefaultKeyMap;

const char* key_id_name(int id, char* buffer) {
  if (id >= 0 && id < kIdCount) return kIdNames[id];
  if (id == kIdUnassigned) return "UNASSIGNED";
  if (id == kIdShiftLeft) return "L MAPPING";
  if (id == kIdShiftRight) return "R MAPPING";
  // The longest text, "KEY -2147483648", has 15 characters plus the terminator, hence the 16
  // bytes.
  std::snprintf(buffer, 16, "KEY %d", id);
  return buffer;
}

void reset_key_map() {
  key_map = kDefaultKeyMap;
}

ShiftKeys shift_keys;

void clear_shift_keys() {
  shift_keys = ShiftKeys{};
}

int pad_key(int index) {
  if (joystick_options.psp_reverse_analog) return index;
  // Both blocks run up, right, down, left and kKeyUp is 0, so a fixed offset of 13 converts them:
  // LEFT 3 becomes JOY_LEFT 16. A second call would undo the swap, so apply it once per lookup.
  if (index >= kKeyUp && index <= kKeyLeft) return index + kKeyJoyUp;
  if (index >= kKeyJoyUp && index <= kKeyJoyLeft) return index - kKeyJoyUp;
  return index;
}

void send_event(int id, bool pressed) {
  // The player is applied before the fire tests below: with player 2 active J0_Fire (15) becomes
  // J1_Fire (20), and the paddle press goes to P1_Fire as well.
  id = active_player_id(id);
  if (id < 0 || id >= kFirstHotkey) return;
  const int value = pressed ? 1 : 0;
  emu_set_event(id, value);
  // The fire buttons serve joysticks and paddles alike.
  if (id == kIdJ0Fire) emu_set_event(kIdP0Fire, value);
  if (id == kIdJ1Fire) emu_set_event(kIdP1Fire, value);
}
