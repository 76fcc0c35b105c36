#include "hardware/hardware.hxx"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "hardware/clock.hxx"

namespace {

// PLLSETREG0: pre-divider in bits 18-23, main divider in bits 8-17, post-scaler in bits 0-7.
constexpr uInt32 kPllSetRegister = 0xC000F004;
// CLKMODEREG0: writing bit 15 applies the PLL setting; it reads 1 until the change is done.
constexpr uInt32 kClockModeRegister = 0xC000F07C;
constexpr uInt32 kClockChangePending = 0x8000;
// The display controller's eight LCD timing registers, 16 bits each, and its clock divider
// (bits 4-9 hold the divider minus one).
constexpr uInt32 kLcdTimingRegister = 0xC000307C;
constexpr uInt32 kDisplayClockRegister = 0xC00031C4;
constexpr uInt16 kClockDividerMask = 0x03F0;

constexpr int kMinClock = 100, kMaxClock = 800, kExitClock = 500;
constexpr const char* kDefaultLcdTimings = "lcd_timings=397,1,37,277,341,0,17,337;clkdiv0=9";

constexpr uInt32 kVolumeDownKey = 0x4000, kVolumeUpKey = 0x2000;
constexpr uInt32 kFirstRepeatUs = 300000, kRepeatUs = 100000;
constexpr int kVolumeStep = 2;

std::unique_ptr<RegisterWindow> theWindow;
int theClock = kExitClock;
uInt32 theVolumeKeysHeld = 0;
uInt32 theLastVolumeStep = 0;
int theVolumeRepeats = 0;

struct LcdSettings {
  bool hasTimings = false;
  int timings[8] = {};
  bool hasDivider = false;
  int divider = 0;
};

// Reads a decimal integer as %d does (leading space, optional sign); values beyond int are
// pinned to its limits so they fail the range checks instead of wrapping.
bool scan_int(const char*& p, int& value) {
  char* end;
  errno = 0;
  long v = std::strtol(p, &end, 10);
  if (end == p) return false;
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) v = v < 0 ? INT_MIN : INT_MAX;
  value = static_cast<int>(v);
  p = end;
  return true;
}

// Every value is read as %d reads it, but the scan resumes after the digits that start the
// eighth one: a blank or sign in front of them is left for the next token.
bool scan_timings(const char*& p, int (&timings)[8]) {
  for (int i = 0; i < 8; ++i) {
    if (i > 0 && *p++ != ',') return false;
    const char* start = p;
    if (!scan_int(p, timings[i])) return false;
    if (i == 7) p = start + std::strspn(start, "0123456789");
  }
  return true;
}

bool scan_divider(const char*& p, int& divider) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  return scan_int(p, divider);
}

bool starts_with(const char* p, const char* prefix, const char*& rest) {
  size_t length = std::strlen(prefix);
  if (std::strncmp(p, prefix, length) != 0) return false;
  rest = p + length;
  return true;
}

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == ';';
}

// Tokens are separated by runs of blanks and ';'; a later token of a kind wins.
bool parse_lcd_settings(const char* text, LcdSettings& settings) {
  const char* p = text;
  for (;;) {
    while (is_separator(*p))
      ++p;
    if (*p == '\0') return true;
    const char* rest;
    bool ok = false;
    if (starts_with(p, "lcd_timings=", rest)) {
      ok = scan_timings(rest, settings.timings);
      settings.hasTimings = true;
    } else if (starts_with(p, "clkdiv0=", rest)) {
      ok = scan_divider(rest, settings.divider);
      settings.hasDivider = true;
    }
    if (!ok) {
      std::fprintf(stderr, "dpc_set parser: error at '%s'\n", p);
      return false;
    }
    p = rest;
  }
}

bool check_lcd_settings(const LcdSettings& settings) {
  if (settings.hasTimings) {
    for (int i = 0; i < 8; ++i) {
      if (settings.timings[i] < 0 || settings.timings[i] > 0xFFFF) {
        std::fprintf(stderr, "dpc_set: invalid timing %d: %d\n", i, settings.timings[i]);
        return false;
      }
    }
  }
  if (settings.hasDivider && (settings.divider < 1 || settings.divider > 64)) {
    std::fprintf(stderr, "dpc_set: invalid clkdiv0: %d\n", settings.divider);
    return false;
  }
  return true;
}

void program_lcd(RegisterWindow& window, const LcdSettings& settings) {
  if (settings.hasTimings) {
    for (uInt32 i = 0; i < 8; ++i)
      window.write16(kLcdTimingRegister + 2 * i, static_cast<uInt16>(settings.timings[i]));
  }
  if (settings.hasDivider) {
    uInt16 value = window.read16(kDisplayClockRegister) & ~kClockDividerMask;
    value |= static_cast<uInt16>((settings.divider - 1) << 4);
    window.write16(kDisplayClockRegister, value);
  }
}

void step_volume(uInt32 key) {
  int volume = hw_volume.load(std::memory_order_relaxed);
  volume += key == kVolumeDownKey ? -kVolumeStep : kVolumeStep;
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  hw_volume.store(volume, std::memory_order_relaxed);
}

} // namespace

void hw_use_window(std::unique_ptr<RegisterWindow> window) {
  theWindow = std::move(window);
}

RegisterWindow* hw_register_window() {
  return theWindow.get();
}

void hw_set_lcd_timings(const char* settings) {
  LcdSettings parsed;
  if (!parse_lcd_settings(settings ? settings : kDefaultLcdTimings, parsed)) return;
  if (!check_lcd_settings(parsed) || !theWindow) return;
  program_lcd(*theWindow, parsed);
}

void hw_open() {
  hw_use_window(open_register_window());
  hw_set_lcd_timings(std::getenv("pollux_dpc_set"));
}

// The PLL runs at 27 MHz x M / 9, so the achieved clock is 3 x M MHz.
void hw_set_clock(int mhz) {
  if (mhz < kMinClock || mhz > kMaxClock || mhz == theClock || !theWindow) return;
  uInt32 m = static_cast<uInt32>(mhz) * 9 / 27;
  theWindow->write32(kPllSetRegister, (9u << 18) | ((m << 8) & 0x3FF00));
  theWindow->write32(kClockModeRegister,
                     theWindow->read32(kClockModeRegister) | kClockChangePending);
  theClock = mhz;
  while (theWindow->read32(kClockModeRegister) & kClockChangePending) {
  }
}

int hw_get_clock() {
  return theClock;
}

std::unique_ptr<RegisterWindow> hw_restore() {
  hw_set_clock(kExitClock);
  return std::move(theWindow);
}

void hw_close() {
  hw_restore();
#ifndef __EMSCRIPTEN__
  // glibc's; the browser's C library has none, and its files need no closing at the end.
  fcloseall();
#endif
  sync();
}

void hw_volume_keys(uInt32 buttons, uInt32 now) {
  uInt32 key = buttons & kVolumeDownKey ? kVolumeDownKey : buttons & kVolumeUpKey;
  if (key == 0) {
    theVolumeKeysHeld = 0;
    return;
  }
  if (!(theVolumeKeysHeld & key)) {
    theVolumeKeysHeld |= key;
    theLastVolumeStep = now;
    theVolumeRepeats = 1;
    step_volume(key);
    return;
  }
  uInt32 elapsed = now - theLastVolumeStep;
  if (elapsed > (theVolumeRepeats == 1 ? kFirstRepeatUs : kRepeatUs)) {
    theLastVolumeStep = now;
    ++theVolumeRepeats;
    step_volume(key);
  }
}

void hw_volume_down() {
  step_volume(kVolumeDownKey);
}

void hw_volume_up() {
  step_volume(kVolumeUpKey);
}

void quit_program(int status) {
  SDL_CloseAudio();
  SDL_Quit();
  sleep_ms(1000);
  std::exit(status);
}
