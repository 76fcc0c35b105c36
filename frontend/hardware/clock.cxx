#include "hardware/clock.hxx"

#include <SDL.h>

#include "hardware/options.hxx"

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

Pacer pacer;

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

void set_skip_max_frame(int frames) {
  run_options.psp_skip_max_frame = frames;
  pacer.skip = 0;
}

void pace_drawn_frame(Pacer& state) {
  uInt32 now = now_ms();
  const int limiter = run_options.atari_speed_limiter;
  if (limiter != 0) {
    while (now < state.deadline) {
#ifdef __EMSCRIPTEN__
      // In the browser the wait is given back to the page, whose sound and keys run meanwhile.
      sleep_ms(state.deadline - now);
#endif
      now = now_ms();
    }
    const uInt32 period = 1000 / static_cast<uInt32>(limiter);
    state.deadline += period;
    // A late frame never causes a burst of unpaced frames.
    if (state.deadline < now) state.deadline = now + period;
  }
  if (!run_options.atari_view_fps) return;
  ++state.drawn;
  if (now > state.window_deadline) {
    state.window_deadline = now + 1000;
    state.fps = state.drawn * static_cast<uInt32>(run_options.psp_skip_max_frame + 1);
    state.drawn = 0;
  }
}
