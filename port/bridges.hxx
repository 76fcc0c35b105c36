#ifndef BRIDGES_HXX
#define BRIDGES_HXX

#include "bspf.hxx"

class OSystem;

// The front end's entry points into the core. All act on the run's hub and its current
// console; without a console they report failure (or do nothing).

// The run's hub, set by whoever creates it; every bridge goes through it.
void emu_set_hub(OSystem* hub);
OSystem* emu_hub();

// 1 while a console that can run exists.
int emu_has_console();
// Emulates one frame played forward (scrambling the RAM afterwards when the event handler asks
// for it), kept for going back while rewinding is on; nothing without a console.
void emu_run_frame();
// One frame while the rewind input is held, with the sound muted until play goes forward again:
// 1 when an earlier frame was emulated and shown, 0 when the picture stays.
int emu_rewind_frame();
// Rewinding on (1, the default) or off (0, which also forgets the kept frames).
void emu_enable_rewind(int on);

// 1 when a console was built from the image at path, else 0; a console that runs keeps
// running when the build fails. Building a console, a reset and a loaded state empty the rewind
// buffer.
int emu_load_rom(const char* path);
void emu_reset();
// 0 on success, 1 on failure. A failed save keeps the previous file; a failed load leaves
// the machine exactly as it was.
int emu_save_state(const char* path);
int emu_load_state(const char* path);
// 1 with the byte, or 0 with the byte 0.
int emu_peek(uInt16 address, uInt8* value);
// 1 when written, else 0.
int emu_poke(uInt16 address, uInt8 value);
// Event ids outside the event table are ignored.
void emu_set_event(int id, int value);
// The front end's 320 x 300 back surface (pixels and pitch in pixels), handed over once it
// exists, and the drawing of the current frame into it; nothing is drawn before.
void emu_set_back_surface(uInt16* pixels, int pitch);
void emu_draw_frame();

#endif
