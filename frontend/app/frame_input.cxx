// The per-frame input step: the buttons through the key mapping into the core's events and the
// hotkeys, the main menu and the on-screen keyboard opened from play.
#include "app/frame_input.hxx"

#include <algorithm>
#include <iterator>

#include "bridges.hxx"
#include "cheats/cheats.hxx"
#include "hardware/clock.hxx"
#include "hardware/options.hxx"
#include "input/buttons.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "input/osk.hxx"
#include "menus/menu.hxx"
#include "screen/draw.hxx"

namespace {

constexpr uInt32 kHotkeyGapUs = 1000000;
constexpr int kRenderModes = 1;
constexpr int kMaxAutoFirePeriod = 19;

// The id each key index sent when it was last pressed, so its release releases that id even
// when the shift key has changed since.
int thePressedId[kKeyCount] = {};
// Edges seen by the scans; releases wait one frame so every press lasts at least one.
bool theKeyPressed[kPhysicalKeys] = {};
bool theKeyReleased[kPhysicalKeys] = {};
bool theReleasesPending = false;
uInt32 thePreviousState = 0;

bool theFirstFrame = true;
uInt32 theLastHotkey = 0;
bool theRewindHeld = false;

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
constexpr Hotkey kHotkeys[kIdRewind - kFirstHotkey] = {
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
      if (!(thePreviousState & bit)) theKeyPressed[index] = true;
    } else if (thePreviousState & bit) {
      theKeyReleased[index] = true;
    }
  }
  thePreviousState = state;
}

void deliver_presses() {
  for (int index = 0; index < kPhysicalKeys; ++index) {
    if (!theKeyPressed[index]) continue;
    theKeyPressed[index] = false;
    handle_key(index, true);
  }
}

// The keyboard over the game; its menu button opens the main menu.
void keyboard_in_game_step() {
  if (!osk_visible) reset_input_state();
  if (keyboard_in_game() != kOskMenuButton) return;
  main_menu();
  reset_input_state();
  wait_release();
}

} // namespace

void frame_input() {
  if (theFirstFrame) {
    theFirstFrame = false;
    uInt32 state = 0, now = 0;
    read_buttons(state, now);
    open_main_menu();
    return;
  }
#ifdef __EMSCRIPTEN__
  // A cartridge given to the page in play: the main menu loads it, as it does from the requester.
  if (web_cartridge_offered()) {
    open_main_menu();
    return;
  }
#endif
  apply_cheats();
  if (osk_visible) {
    keyboard_in_game_step();
    return;
  }
  deliver_releases();
  scan_buttons();
  deliver_presses();
  theReleasesPending = std::any_of(std::begin(theKeyReleased), std::end(theKeyReleased),
                                   [](bool released) { return released; });
}

void handle_key(int index, bool pressed) {
  index = pad_key(index);
  // START belongs to the on-screen keyboard; what the game holds is let go first.
  if (index == kKeyStart) {
    if (pressed) {
      release_held_keys();
      keyboard_in_game_step();
    }
    return;
  }
  if (index == kKeySelect) {
    if (pressed) open_main_menu();
    return;
  }
  const int id = key_map.ids[kSetStandard][index];
  if (id == kIdShiftLeft || id == kIdShiftRight) {
    shift_keys.left = id == kIdShiftLeft && pressed;
    shift_keys.right = id == kIdShiftRight && pressed;
    return;
  }
  if (id < 0) return;
  if (!pressed) {
    send_key(thePressedId[index], false);
    return;
  }
  const int set = shift_keys.left ? kSetLeft : shift_keys.right ? kSetRight : kSetStandard;
  thePressedId[index] = key_map.ids[set][index];
  send_key(thePressedId[index], true);
}

void send_key(int id, bool pressed) {
  const int player = active_player_id(id);
  // Held as long as the key is, so the one-hotkey-a-second rule is not for it.
  if (player == kIdRewind) {
    theRewindHeld = pressed;
    return;
  }
  if (player >= kFirstHotkey && player < kIdRewind) {
    if (pressed) run_hotkey(player);
    return;
  }
  send_event(id, pressed);
}

bool rewind_wanted() {
  return run_options.atari_rewind && (theRewindHeld || desktop_rewind_key_held());
}

void reset_input_state() {
  theRewindHeld = false;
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
