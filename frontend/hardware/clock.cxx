#include "hardware/clock.hxx"

#include <SDL.h>
#include <cerrno>
#include <ctime>

#include "hardware/options.hxx"

namespace {

uInt32 sdl_ticks() {
  return SDL_GetTicks();
}

void sdl_sleep(uInt32 msecs) {
  SDL_Delay(msecs);
}

uInt64 monotonic_micros() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return uInt64(now.tv_sec) * 1000000 + uInt64(now.tv_nsec) / 1000;
}

void monotonic_sleep(uInt32 usecs) {
#ifdef __EMSCRIPTEN__
  // In the browser only SDL's delay gives the page its turn (sound, keys); nanosleep spins.
  SDL_Delay((usecs + 999) / 1000);
#else
  timespec left = {time_t(usecs / 1000000), long(usecs % 1000000) * 1000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
#endif
}

const Clock theSdlClock = {sdl_ticks, sdl_sleep, monotonic_micros, monotonic_sleep};
const Clock* theClock = &theSdlClock;

constexpr uInt64 kSecondUs = 1000000, kSecondNs = 1000000000;

// Sleeps to within kPacingSpinUs of the deadline, then reads the clock until it; returns the time.
uInt64 wait_until_us(uInt64 deadline, uInt64 now) {
  if (now + kPacingSpinUs < deadline) {
    sleep_us(static_cast<uInt32>(deadline - kPacingSpinUs - now));
    now = clock_us();
  }
  while (now < deadline)
    now = clock_us();
  return now;
}

uInt32 emulated_frames(uInt32 drawn) {
  return drawn * static_cast<uInt32>(run_options.psp_skip_max_frame + 1);
}

void pace_busy_wait(Pacer& state) {
  uInt32 now = now_ms();
  const int limiter = run_options.atari_speed_limiter;
  if (limiter != 0) {
    while (now < state.deadline)
      now = now_ms();
    const uInt32 period = 1000 / static_cast<uInt32>(limiter);
    state.deadline += period;
    // A late frame never causes a burst of unpaced frames.
    if (state.deadline < now) state.deadline = now + period;
  }
  if (!run_options.atari_view_fps) return;
  ++state.drawn;
  if (now > state.window_deadline) {
    state.window_deadline = now + 1000;
    state.fps = emulated_frames(state.drawn);
    state.drawn = 0;
  }
}

void pace_sleep(Pacer& state) {
  uInt64 now = clock_us();
  const int limiter = run_options.atari_speed_limiter;
  if (limiter != 0) {
    now = wait_until_us((state.deadline_ns + 999) / 1000, now);
    const uInt64 period = kSecondNs / static_cast<uInt64>(limiter);
    state.deadline_ns += period;
    if (state.deadline_ns < now * 1000) state.deadline_ns = now * 1000 + period;
  }
  if (!run_options.atari_view_fps) return;
  ++state.drawn;
  const uInt64 elapsed = now - state.window_start_us;
  if (elapsed > kSecondUs) {
    // The window's frames over its length, rounded: a window ends on the first frame past its
    // second, so its count alone would read one frame high.
    const uInt64 frames = emulated_frames(state.drawn);
    state.fps = static_cast<uInt32>((frames * kSecondUs + elapsed / 2) / elapsed);
    state.window_start_us = now;
    state.drawn = 0;
  }
}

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

uInt64 clock_us() {
  return theClock->micros ? theClock->micros() : uInt64(theClock->ticks()) * 1000;
}

void sleep_us(uInt32 usecs) {
  if (theClock->sleep_micros)
    theClock->sleep_micros(usecs);
  else
    theClock->sleep(usecs / 1000);
}

void set_skip_max_frame(int frames) {
  run_options.psp_skip_max_frame = frames;
  pacer.skip = 0;
}

void pace_drawn_frame(Pacer& state, Pacing pacing) {
  if (pacing == Pacing::kBusyWait)
    pace_busy_wait(state);
  else
    pace_sleep(state);
}
