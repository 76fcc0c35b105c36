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
// Emulates one frame (scrambling the RAM afterwards when the event handler asks for it);
// nothing without a console.
void emu_run_frame();

// 1 when a console was built from the image at path, else 0; a console that runs keeps
// running when the build fails.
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
