/*
 * Sends time reads and sleeps through one replaceable clock; now_us wraps about every 71.6
 * minutes, so compare its differences, not its values.
 */
#include "clock.hxx"

#include <SDL.h>

namespace {

uInt32 sdl_ticks() {
  return SDL_GetTicks();
}

void sdl_sleep(uInt32 msecs) {
  SDL_Delay(msecs);
}

const Clock theSdlClock = {sdl_ticks, sdl_sleep};
const Clock* theClock = &theSdlClock;

} // namespace

void set_clock(const Clock* clock) {
  theClock = clock ? clock : &theSdlClock;
}

uInt32 now_ms() {
  return theClock->ticks();
}

uInt32 now_us() {
  return theClock->ticks() * 1000;
}

void sleep_ms(uInt32 msecs) {
  theClock->sleep(msecs);
}
