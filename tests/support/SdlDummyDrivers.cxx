// Linked into every test program: SDL runs on its dummy video and audio drivers, so tests never
// open a window or a sound card, whether CTest or a developer starts them.
#include <cstdlib>

namespace {
const bool ourDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
} // namespace
