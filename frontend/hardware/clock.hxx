#ifndef CLOCK_HXX
#define CLOCK_HXX

#include "bspf.hxx"

// The front end's time: SDL's millisecond ticks and sleeps, and a microsecond clock for the
// desktop's frame pacing. Tests install a clock of their own so pacing, auto-repeat and the
// one-second messages run without waiting.
struct Clock {
  uInt32 (*ticks)(); // milliseconds since start
  void (*sleep)(uInt32 msecs);
  // A clock without these counts microseconds in whole milliseconds of the two above.
  uInt64 (*micros)() = nullptr; // microseconds, monotonic
  void (*sleep_micros)(uInt32 usecs) = nullptr;
};

// Installs a clock; null restores SDL's.
void set_clock(const Clock* clock);

uInt32 now_ms();
// Milliseconds x 1000, as the buttons deliver their time.
uInt32 now_us();
void sleep_ms(uInt32 msecs);
// The microsecond clock and its sleep.
uInt64 clock_us();
void sleep_us(uInt32 usecs);

// How a drawn frame waits for its deadline.
enum class Pacing {
  // The handheld's: SDL's millisecond ticks read again and again until the deadline, a period
  // of 1000 / N whole milliseconds (62.5 frames a second at 60).
  kBusyWait,
  // The desktop's: a sleep to the last millisecond before the deadline, then the microsecond
  // clock read until it; deadlines 1 / N second apart, so N frames a second are N.
  kSleep,
};
#ifdef TIABOX_BUSY_WAIT
constexpr Pacing kBuildPacing = Pacing::kBusyWait;
#else
constexpr Pacing kBuildPacing = Pacing::kSleep;
#endif

// The stretch before a deadline spent reading the clock rather than asleep: a sleep may end
// later than asked by the timer's slack (50 us by default) and the scheduler's delay. A
// millisecond of reading cost a window at scale 2 a third of its CPU time; a sleep that ends
// later still makes that frame late, never the next ones (deadlines are absolute).
constexpr uInt64 kPacingSpinUs = 300;

struct Pacer {
  int skip = 0;     // frames still to emulate without drawing
  uInt32 drawn = 0; // drawn frames in the frame-rate window
  uInt32 fps = 0;   // the frame-rate figure
  // Busy wait: SDL milliseconds, unsigned 32-bit arithmetic.
  uInt32 deadline = 0;        // of the next drawn frame
  uInt32 window_deadline = 0; // of the frame-rate window
  // Sleep: the next deadline in nanoseconds of the microsecond clock, so that 1 / N second
  // never rounds; the figure is the window's frames over its measured length.
  uInt64 deadline_ns = 0;
  uInt64 window_start_us = 0;
};
extern Pacer pacer;
// Sets the skip bound; the skip counter restarts so a lowered bound applies at once.
void set_skip_max_frame(int frames);
// Waits for the deadline (when the limiter is on) and counts the frame for the figure.
void pace_drawn_frame(Pacer& pacer, Pacing pacing = kBuildPacing);

#endif
