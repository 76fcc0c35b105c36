#ifndef HARDWARE_HXX
#define HARDWARE_HXX

#include <atomic>
#include <memory>

#include "bspf.hxx"
#include "hardware/hardware_window.hxx"

// Handheld control that SDL does not offer: CPU clock, LCD timing and the master volume.

// Opens the register window and programs the LCD timing from "pollux_dpc_set".
void hw_open();
// Programs the CPU PLL for 100 to 800 MHz; other requests do nothing.
void hw_set_clock(int mhz);
int hw_get_clock();
// Exit path only: restores the hardware, then closes every stream and syncs the file systems.
void hw_close();

// Volume-key handling for one button read (bit 0x4000 down, 0x2000 up; time in microseconds).
void hw_volume_keys(uInt32 buttons, uInt32 now);
// The master volume, 0 to 100. It lives in this header so the audio callback, on its own
// thread and without a lock, reads it without linking the front end.
inline std::atomic<int> hw_volume{50};
inline int hw_get_volume() {
  return hw_volume.load(std::memory_order_relaxed);
}
void hw_volume_down();
void hw_volume_up();

// The steps of hw_open and hw_close that touch registers, for callers that bring their own
// window. hw_use_window installs a window (null: every register write is skipped);
// hw_set_lcd_timings parses and programs a timing string (null: the built-in default);
// hw_restore programs 500 MHz and hands the window back to be closed by destroying it.
void hw_use_window(std::unique_ptr<RegisterWindow> window);
void hw_set_lcd_timings(const char* settings);
std::unique_ptr<RegisterWindow> hw_restore();
RegisterWindow* hw_register_window();

// The program's end: closes audio, shuts SDL down, waits one second, exits with the status.
[[noreturn]] void quit_program(int status);

#endif
