// The ".joy" joystick file: arbitrary bytes read by load_joy_file, the result written back and
// read again, which must give the same options.
#include <string>

#include "FuzzSupport.hxx"
#include "input/joystick.hxx"

namespace {

bool same_stored(const JoystickOptions& a, const JoystickOptions& b) {
  return a.psp_reverse_analog == b.psp_reverse_analog &&
         a.atari_auto_fire_period == b.atari_auto_fire_period &&
         a.atari_paddle_speed == b.atari_paddle_speed &&
         a.atari_paddle_enable == b.atari_paddle_enable;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".joy", data, size);
  reset_joystick_options();
  if (load_joy_file(path.c_str()) != 0) std::abort();
  const JoystickOptions loaded = joystick_options;
  // Whatever was read, saving it and reading that back changes nothing.
  if (save_joy_file(path.c_str()) != 0) std::abort();
  reset_joystick_options();
  if (load_joy_file(path.c_str()) != 0) std::abort();
  if (!same_stored(loaded, joystick_options)) std::abort();
  return 0;
}
