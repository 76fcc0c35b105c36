// tiabox: the Atari 2600 emulator in its window (or on the handheld's screen), started in its
// home directory.

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/startup.hxx"
#include "hardware/hardware.hxx"
#include "screen/draw.hxx"

namespace {

constexpr const char* kUsage = "usage: tiabox [--scale N] [ROM]   (N from 1 to 6)\n";

// --scale N and one cartridge path; false on anything else.
bool parse_arguments(int argc, char** argv, const char*& rom) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long scale = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || end == argv[i] || scale < 1 || scale > kMaxWindowScale) return false;
      window_scale = static_cast<int>(scale);
    } else if (argv[i][0] == '-' || rom) {
      return false;
    } else {
      rom = argv[i];
    }
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  const char* rom = nullptr;
  if (!parse_arguments(argc, argv, rom)) {
    std::cerr << kUsage;
    return 2;
  }
  hw_open();
  std::atexit(exit_to_launcher);
  if (!frontend_init()) {
    std::cerr << "ERROR: Couldn't set up the screen: " << SDL_GetError() << "\n";
    return 1;
  }
  return emu_main(argc, argv, rom);
}
