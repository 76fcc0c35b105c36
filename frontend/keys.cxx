/*
 * Turns each frame's button state into core events and hotkeys. scan_buttons compares the state
 * with the previous one and notes the edges, handle_key maps an index through key_map and the
 * shift flags to an id, and send_key passes that id to the core or runs a hotkey. The edge arrays,
 * the previous state and the shift flags last from frame to frame, so open_main_menu lets held
 * keys go before the menu and clears all of that state after it.
 */
#include "keys.hxx"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Event.hxx"
#include "bridges.hxx"
#include "buttons.hxx"
#include "cheats.hxx"
#include "clock.hxx"
#include "draw.hxx"
#include "joystick.hxx"
#include "menu.hxx"
#include "options.hxx"
#include "osk.hxx"

// Ids 0 to 28 are handed to the core unchanged, so both tables must keep one order.
static_assert(int(kIdColor) == Event::SwitchColor && int(kIdReset) == Event::SwitchReset);
static_assert(int(kIdJ0Up) == Event::LeftJoyUp && int(kIdJ1Fire) == Event::RightJoyFire);
static_assert(int(kIdP0Resistance) == Event::Paddle0Resistance &&
              int(kIdP3Fire) == Event::Paddle3Fire);

namespace {

// Indexed by KeyId, so the order must follow that enum; entry 29, "C_FPS", is the first hotkey.
constexpr const char* kIdNames[kIdCount] = {
    // clang-format off
    "None", "On", "Off", "Color", "B&W", "LDiffA", "LDiffB", "RDiffA", "RDiffB", "Select", "Reset",
    "J0_Up", "J0_Down", "J0_Left", "J0_Right", "J0_Fire",
    "J1_Up", "J1_Down", "J1_Left", "J1_Right", "J1_Fire",
    "P0_Resistance", "P0_Fire", "P1_Resistance", "P1_Fire",
    "P2_Resistance", "P2_Fire", "P3_Resistance", "P3_Fire",
    "C_FPS", "C_JOY", "C_RENDER", "C_LOAD", "C_SAVE",
    "C_RESET", "C_AUTOFIRE", "C_INCFIRE", "C_DECFIRE", "C_SCREEN",
    // clang-format on
};

constexpr uInt32 kHotkeyGapUs = 1000000;
constexpr int kRenderModes = 1;
constexpr int kMaxAutoFirePeriod = 19;

// The id each key index sent when it was last pressed, so its release releases that id even
// when the shift key has changed since.
int thePressedId[kKeyCount] = {};
bool theShiftLeft = false, theShiftRight = false;

// Edges seen by the scans; releases wait one frame so every press lasts at least one.
bool theKeyPressed[kPhysicalKeys] = {};
bool theKeyReleased[kPhysicalKeys] = {};
bool theReleasesPending = false;
uInt32 thePreviousState = 0;

bool theFirstFrame = true;
uInt32 theLastHotkey = 0;

void toggle(int& option) {
  option = option ? 0 : 1;
}

void step_render_mode() {
  clear_both_pages();
  run_options.atari_render_mode = (run_options.atari_render_mode + 1) % kRenderModes;
}

void reset_console() {
  clear_both_pages();
  emu_reset();
  set_game_name("");
}

using Hotkey = void (*)();
// Indexed by id - kFirstHotkey, in the order of KeyId from kIdFps on. An entry left out at the end
// would be a null pointer that run_hotkey calls.
constexpr Hotkey kHotkeys[kIdCount - kFirstHotkey] = {
    [] { toggle(run_options.atari_view_fps); },
    [] { toggle(joystick_options.psp_reverse_analog); },
    step_render_mode,
    load_current_slot,
    save_current_slot,
    reset_console,
    [] { set_auto_fire(joystick_options.auto_fire_mode ? 0 : 1); },
    [] {
      int& period = joystick_options.atari_auto_fire_period;
      period = std::min(period + 1, kMaxAutoFirePeriod);
    },
    [] {
      int& period = joystick_options.atari_auto_fire_period;
      period = std::max(period - 1, 0);
    },
    request_screenshot,
};

void run_hotkey(int id) {
  const uInt32 now = now_us();
  // A hotkey within a second of the last accepted one is dropped. The unsigned difference stays
  // right when the clock wraps: from 0xFFFFFF00 to 100 it is 356.
  if (now - theLastHotkey <= kHotkeyGapUs) return;
  theLastHotkey = now;
  kHotkeys[id - kFirstHotkey]();
}

// What held keys pressed in the game is let go before the menu takes the buttons: their
// releases would otherwise never arrive and the game would see them held for good.
void release_held_keys() {
  for (int index = 0; index < kPhysicalKeys; ++index)
    if (index != kKeySelect && ((thePreviousState >> index & 1) || theKeyReleased[index]))
      handle_key(index, false);
}

void open_main_menu() {
  release_held_keys();
  main_menu();
  // The menu has read buttons that scan_buttons did not see, so edges measured against the old
  // state would be false.
  reset_input_state();
}

void deliver_releases() {
  if (!theReleasesPending) return;
  theReleasesPending = false;
  for (int index = 0; index < kPhysicalKeys; ++index) {
    if (!theKeyReleased[index]) continue;
    theKeyPressed[index] = theKeyReleased[index] = false;
    handle_key(index, false);
  }
}

void scan_buttons() {
  uInt32 state = 0, now = 0;
  read_buttons(state, now);
  auto_fire_step(now);
  for (int index = 0; index < kPhysicalKeys; ++index) {
    const uInt32 bit = 1u << index;
    if (state & bit) {
      paddle_step(index);
      // Only a change from up to down counts as a press; a button that stays down just goes on
      // moving the paddle.
      if (!(thePreviousState & bit)) theKeyPressed[index] = true;
    } else if (thePreviousState & bit) {
      theKeyReleased[index] = true;
    }
  }
  thePreviousState = state;
}

void deliver_presses() {
  for (int index = 0; index < kPhysicalKeys; ++index) {
    // The flags are read anew at each index. When a press opens the menu, reset_input_state clears
    // them, and the presses left over from this frame are dropped.
    if (!theKeyPressed[index]) continue;
    theKeyPressed[index] = false;
    handle_key(index, true);
  }
}

} // namespace

const char* const kKeyNames[kKeyCount] = {
    "UP",       "RIGHT",  "DOWN",      "LEFT",     "Y",        "B",
    "X",        "A",      "SELECT",    "START",    "LTRIGGER", "RTRIGGER",
    "JOY_FIRE", "JOY_UP", "JOY_RIGHT", "JOY_DOWN", "JOY_LEFT",
};

// Indexed [set][key]: the pad drives player 2 and the stick player 1; L and R shift.
const KeyMap kDefaultKeyMap = {{
    {kIdJ1Up, kIdJ1Right, kIdJ1Down, kIdJ1Left, kIdReset, kIdSelect, kIdJ0Fire, kIdRDiffA,
     kIdUnassigned, kIdUnassigned, kIdShiftLeft, kIdShiftRight, kIdJ0Fire, kIdJ0Up, kIdJ0Right,
     kIdJ0Down, kIdJ0Left},
    {kIdJ1Up, kIdJ1Right, kIdJ1Down, kIdJ1Left, kIdLoad, kIdRender, kIdSave, kIdFps, kIdUnassigned,
     kIdUnassigned, kIdShiftLeft, kIdShiftRight, kIdJ0Fire, kIdJ0Up, kIdJ0Right, kIdJ0Down,
     kIdJ0Left},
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
  // The longest result, "KEY -2147483648", has 15 characters and so just fits the 16 bytes with
  // its terminator.
  std::snprintf(buffer, 16, "KEY %d", id);
  return buffer;
}

void reset_key_map() {
  key_map = kDefaultKeyMap;
}

void clear_shift_keys() {
  theShiftLeft = theShiftRight = false;
}

int pad_key(int index) {
  if (joystick_options.psp_reverse_analog) return index;
  // Works because both groups run up, right, down, left: 0 to 3 become 13 to 16, so the pad's
  // LEFT, 3, becomes kKeyJoyLeft, 16.
  if (index >= kKeyUp && index <= kKeyLeft) return index + kKeyJoyUp;
  if (index >= kKeyJoyUp && index <= kKeyJoyLeft) return index - kKeyJoyUp;
  return index;
}

void frame_input() {
  if (theFirstFrame) {
    theFirstFrame = false;
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    open_main_menu();
    return;
  }
  apply_cheats();
  // While the keyboard is shown, no button goes through the mapping, and pending releases wait
  // until it is gone.
  if (osk_visible) {
    keyboard_in_game();
    return;
  }
  // Releases noted in the last frame go out before the scan notes new ones: a button seen up in
  // frame 8 is released in frame 9. Scanning first would deliver it in frame 8.
  deliver_releases();
  scan_buttons();
  deliver_presses();
  // Worked out after the presses, because a press may have opened the menu and cleared the array.
  theReleasesPending = std::any_of(std::begin(theKeyReleased), std::end(theKeyReleased),
                                   [](bool released) { return released; });
}

void handle_key(int index, bool pressed) {
  index = pad_key(index);
  // START belongs to the on-screen keyboard; what the game holds is let go first.
  if (index == kKeyStart) {
    if (pressed) {
      release_held_keys();
      keyboard_in_game();
    }
    return;
  }
  if (index == kKeySelect) {
    if (pressed) open_main_menu();
    return;
  }
  // The standard id alone decides whether a key is a shift key or dead. A key unassigned there
  // sends nothing, whatever the left and right sets hold for it.
  const int id = key_map.ids[kSetStandard][index];
  if (id == kIdShiftLeft || id == kIdShiftRight) {
    // Both flags are assigned at each shift event, so they are not both true. Pressing R while L
    // is held switches to the right set, and letting go of either key returns to standard.
    theShiftLeft = id == kIdShiftLeft && pressed;
    theShiftRight = id == kIdShiftRight && pressed;
    return;
  }
  if (id < 0) return;
  if (!pressed) {
    // By default Y sends kIdReset, and with L held kIdLoad. If L goes down while Y is held, a
    // fresh lookup would release kIdLoad and leave the console's reset switch on.
    send_key(thePressedId[index], false);
    return;
  }
  const int set = theShiftLeft ? kSetLeft : theShiftRight ? kSetRight : kSetStandard;
  thePressedId[index] = key_map.ids[set][index];
  send_key(thePressedId[index], true);
}

void send_key(int id, bool pressed) {
  id = active_player_id(id);
  if (id >= kFirstHotkey && id < kIdCount) {
    if (pressed) run_hotkey(id);
    // A hotkey acts on the press; its release is swallowed here and does not reach the core.
    return;
  }
  // Ids read from a ".kbd" file are not range-checked, so numbers outside the core's 0 to 28 are
  // stopped here.
  if (id < 0 || id >= kFirstHotkey) return;
  const int value = pressed ? 1 : 0;
  emu_set_event(id, value);
  // The fire buttons serve joysticks and paddles alike.
  if (id == kIdJ0Fire) emu_set_event(kIdP0Fire, value);
  if (id == kIdJ1Fire) emu_set_event(kIdP1Fire, value);
}

void reset_input_state() {
  paddle_resistance[0] = paddle_resistance[1] = kPaddleCentre;
  for (int index = 0; index < kPhysicalKeys; ++index)
    theKeyPressed[index] = theKeyReleased[index] = false;
  theReleasesPending = false;
  thePreviousState = 0;
  clear_shift_keys();
}

void reset_frame_input() {
  theFirstFrame = true;
}
