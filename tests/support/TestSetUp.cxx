// Linked into every test program: SDL runs on its dummy video and audio drivers, so tests never
// open a window or a sound card, whether CTest or a developer starts them. Power-on RAM comes
// from a fixed seed unless a test sets its own, so every run of a test sees the same machine.
#include <cstdlib>

#include "Random.hxx"

namespace {
const bool ourTestSetUp = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  RandomGenerator::setSeed(0x2600);
  return true;
}();
} // namespace
