#ifndef JOYSET_FIXTURE_HXX
#define JOYSET_FIXTURE_HXX

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/startup.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "input/KeysFixture.hxx"
#include "menus/menu.hxx"
#include "menus/settings.hxx"
#include "screen/draw.hxx"

// Each screen the player saw while a menu waited for a button, in order.
struct ScreenCopy {
  using Screen = std::vector<uInt16>;
  static inline std::vector<Screen> screens;
  static void sleep(uInt32 msecs) {
    TestClock::sleep(msecs);
    const auto* row = static_cast<const uInt8*>(screen_surface->pixels);
    Screen pixels(320 * 240);
    for (int y = 0; y < 240; ++y)
      std::memcpy(&pixels[size_t(y) * 320], row + y * screen_surface->pitch, 320 * 2);
    if (screens.empty() || screens.back() != pixels) screens.push_back(std::move(pixels));
  }
  static constexpr Clock clock = {TestClock::ticks, sleep};

  // The text of count glyph cells from (x, y) in that colour, or in either menu colour.
  static std::string text_at(const Screen& pixels, int x, int y, int count, int colour = -1) {
    const uInt16 selected = map_rgb(0, 255, 255), other = map_rgb(128, 128, 255);
    std::string text;
    for (int cell = 0; cell < count; ++cell) {
      char found = '?';
      for (int code = 32; code < 127 && found == '?'; ++code) {
        bool same = true;
        for (int r = 0; r < 10 && same; ++r)
          for (int c = 0; c < 6 && same; ++c) {
            const uInt16 pixel = pixels[size_t(y + r) * 320 + size_t(x + cell * 6 + c)];
            const bool lit = colour < 0 ? pixel == selected || pixel == other : pixel == colour;
            same = lit == bool(font_6x10[code * 10 + r] >> (5 - c) & 1);
          }
        if (same) found = char(code);
      }
      text += found;
    }
    return text;
  }
  // On the last screen the player saw.
  static std::string shown(int x, int y, int count) {
    return screens.empty() ? "" : text_at(screens.back(), x, y, count);
  }
  static bool ever_shown(int x, int y, const std::string& text, int colour) {
    for (const Screen& screen : screens)
      if (text_at(screen, x, y, int(text.size()), colour) == text) return true;
    return false;
  }
};

// The key tests' run in a home directory of its own, with a memory register window for the
// CPU clock and the menus' cursors on their first-visit rows.
class JoysetTest : public KeysTest {
protected:
  void SetUp() override {
    KeysTest::SetUp();
    set_clock(&ScreenCopy::clock);
    ScreenCopy::screens.clear();
    select_font_6x10(); // video_init's choice, which these tests do without
    TestClock::stepPerRead = 100;
    hw_use_window(std::make_unique<MemoryRegisterWindow>());
    reset_settings();
    joystick_menu_cursor = 6;
    settings_menu_cursor = 8;
    // Cases may set up again inside one test: the directory to go back to is the first one.
    if (oldDir.empty()) {
      char* previous = getcwd(nullptr, 0);
      oldDir = previous;
      std::free(previous);
    }
    ASSERT_EQ(chdir(home.path.c_str()), 0);
    set_game_name(""); // "default", whatever game an earlier test loaded
  }
  void TearDown() override {
    EXPECT_EQ(chdir(oldDir.c_str()), 0);
    hw_use_window(nullptr);
    KeysTest::TearDown();
  }

  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  ScratchDir home;
  std::string oldDir;
};

// Files may grow to limit bytes while it lives; a longer write fails as on a full card.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit lowered = old;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  rlimit old;
};

#endif
