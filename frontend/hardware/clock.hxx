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

// Pacing of drawn frames, in SDL milliseconds (unsigned arithmetic).
struct Pacer {
  int skip = 0;               // frames still to emulate without drawing
  uInt32 deadline = 0;        // of the next drawn frame
  uInt32 window_deadline = 0; // of the frame-rate window
  uInt32 drawn = 0;           // drawn frames in the window
  uInt32 fps = 0;             // the frame-rate figure
};
extern Pacer pacer;
// Sets the skip bound; the skip counter restarts so a lowered bound applies at once.
void set_skip_max_frame(int frames);
// Busy-waits for the deadline (when the limiter is on) and counts the frame for the figure.
void pace_drawn_frame(Pacer& pacer);

#endif
