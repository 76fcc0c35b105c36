#ifndef STARTUP_HXX
#define STARTUP_HXX

#include "bspf.hxx"

class FrameBuffer;

// The process's start, its frame step and its end.

// Stale temporary files removed, front-end defaults, SDL and the surfaces, the per-game files of "default", the CPU clock.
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

// SDL, the video mode, the surfaces, the splash, the keyboard skin; 1 on success, 0 when SDL,
// the video mode or a surface cannot be set up.
int video_init();

#endif
