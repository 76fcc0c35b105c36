#ifndef STARTUP_HXX
#define STARTUP_HXX

#include "bspf.hxx"

class FrameBuffer;

// The process's start, its frame step and its end.

// Front-end defaults, SDL and the surfaces, the per-game files of "default", the CPU clock.
// 0 when the screen cannot be set up.
int frontend_init();
// Builds the hub and the core's services, the first console from the start-up image, runs the
// main loop, tears down; returns 0.
int emu_main(int argc, char** argv, const char* startImage);
// Registered with atexit: closes the streams, restores the handheld, starts the launcher
// (handheld build only).
void exit_to_launcher();

// The main loop's turn around one emulated frame.
void frame_step(FrameBuffer& frameBuffer);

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
