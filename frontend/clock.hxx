#ifndef CLOCK_HXX
#define CLOCK_HXX

#include "bspf.hxx"

// The front end's time: SDL's millisecond ticks and sleeps. Tests install a clock of their own so
// pacing, auto-repeat and the one-second messages run without waiting.
struct Clock {
  uInt32 (*ticks)(); // milliseconds since start
  void (*sleep)(uInt32 msecs);
};

// Installs a clock; null restores SDL's.
void set_clock(const Clock* clock);

uInt32 now_ms();
// Milliseconds x 1000, as the buttons deliver their time.
uInt32 now_us();
void sleep_ms(uInt32 msecs);

#endif
