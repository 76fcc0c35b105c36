#include "input/joystick.hxx"

#include <algorithm>

#include "bridges.hxx"
#include "input/keys.hxx"

JoystickOptions joystick_options;
int paddle_resistance[2] = {kPaddleCentre, kPaddleCentre};

namespace {

constexpr uInt32 kAutoFireSecondUs = 1000000;
constexpr int kPaddleStepUnit = 10000;

uInt32 theLastAutoFire = 0;

// Direction ids that turn a paddle: left raises its resistance, right lowers it.
struct PaddleKey {
  int id;
  int paddle;
  int direction;
};
constexpr PaddleKey kPaddleKeys[] = {
    {kIdJ0Left, 0, +1},
    {kIdJ0Right, 0, -1},
    {kIdJ1Left, 1, +1},
    {kIdJ1Right, 1, -1},
};
constexpr int kPaddleEvents[2] = {kIdP0Resistance, kIdP1Resistance};

} // namespace

void reset_joystick_options() {
  set_auto_fire(0);
  joystick_options = JoystickOptions();
}

int active_player_id(int id) {
  if (joystick_options.active_joystick == 1 && id >= kIdJ0Up && id <= kIdJ0Fire)
    return id + kIdJ1Up - kIdJ0Up;
  return id;
}

// A state of 1 means the last toggle sent a release; what may still be pressed is a press
// sent while the state went to 0, so that is what is released.
void set_auto_fire(int mode) {
  if (mode == 0 && joystick_options.auto_fire_pressed) send_event(kIdJ0Fire, false);
  if (mode == 0) joystick_options.auto_fire_state = joystick_options.auto_fire_pressed = 0;
  joystick_options.auto_fire_mode = mode;
}

void auto_fire_step(uInt32 now) {
  if (joystick_options.auto_fire_mode != 1) return;
  // A period read from a file is not range-checked; below 0 it counts as 0.
  const uInt32 gap =
      kAutoFireSecondUs / uInt32(std::max(joystick_options.atari_auto_fire_period, 0) + 1);
  if (now >= theLastAutoFire && now - theLastAutoFire <= gap) return;
  theLastAutoFire = now;
  // send_event moves J0_Fire to player 2 when that player is active.
  joystick_options.auto_fire_pressed = joystick_options.auto_fire_state != 0;
  send_event(kIdJ0Fire, joystick_options.auto_fire_pressed);
  joystick_options.auto_fire_state = joystick_options.auto_fire_state ? 0 : 1;
}

void paddle_step(int index) {
  if (joystick_options.atari_paddle_enable != 1) return;
  const int id = active_player_id(key_map.ids[kSetStandard][pad_key(index)]);
  for (const PaddleKey& key : kPaddleKeys) {
    if (key.id != id) continue;
    // 64 bits, as a speed read from a file is not range-checked either.
    const long long step =
        static_cast<long long>(joystick_options.atari_paddle_speed) * kPaddleStepUnit;
    int& resistance = paddle_resistance[key.paddle];
    resistance = static_cast<int>(
        std::clamp<long long>(resistance + key.direction * step, kPaddleMin, kPaddleMax));
    emu_set_event(kPaddleEvents[key.paddle], resistance);
  }
}
