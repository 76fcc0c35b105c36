#include <cstring>
#include <string>
#include <vector>

#include "JoysetFixture.hxx"
#include "app/FrontendFixture.hxx"
#include "cheats/cheats.hxx"
#include "files/key_file.hxx"
#include "input/keys.hxx"

namespace {

// The menus over the demo cartridge, with long game names.
class Title : public JoysetTest {
protected:
  void SetUp() override {
    JoysetTest::SetUp();
    emu_set_hub(&console.hub);
    console.hub.buildFrameBuffer();
    console.hub.buildSound();
    ASSERT_EQ(emu_load_rom(rom_path("default").c_str()), 1);
  }
  void TearDown() override {
    JoysetTest::TearDown();
    emu_set_hub(nullptr);
  }

  // The first column of the glyph G that holds a pixel.
  static int first_column_of_G() {
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 10; ++r)
        if (font_6x10['G' * 10 + r] >> (5 - c) & 1) return c;
    return 0;
  }
  // The white text of the title row as Latin-1 codes, from its G to x = 300.
  static std::string title_on(const ScreenCopy::Screen& pixels) {
    const uInt16 white = map_rgb(255, 255, 255);
    std::string text;
    for (int x = title_left_on(pixels) - first_column_of_G(); x + 6 <= 300; x += 6) {
      int found = '?';
      for (int code = 32; code < 256 && found == '?'; ++code) {
        bool same = true;
        for (int r = 0; r < 10 && same; ++r)
          for (int c = 0; c < 6 && same; ++c)
            same = (pixels[size_t(5 + r) * 320 + size_t(x + c)] == white) ==
                   bool(font_6x10[code * 10 + r] >> (5 - c) & 1);
        if (same) found = code;
      }
      text += char(found);
    }
    return text;
  }
  // The right edge of every text that is not the title's white, in rows y0 to y1 - 1.
  static int text_right_on(const ScreenCopy::Screen& pixels, int y0 = 0, int y1 = 240) {
    const uInt16 white = map_rgb(255, 255, 255);
    int right = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 320; ++x)
        if (pixels[size_t(y) * 320 + size_t(x)] != 0 &&
            pixels[size_t(y) * 320 + size_t(x)] != white)
          right = std::max(right, x + 1);
    return right;
  }
  static int title_left_on(const ScreenCopy::Screen& pixels) {
    const uInt16 white = map_rgb(255, 255, 255);
    for (int x = 0; x < 320; ++x)
      for (int y = 5; y < 15; ++y)
        if (pixels[size_t(y) * 320 + size_t(x)] == white) return x;
    return 320;
  }

  StartUp<PlatformHub> console;
};

// Every menu with the title: a 60-byte name and a name of 30 two-byte UTF-8 characters are cut
// with "..." to the room right of the widest text (the cheat menu's match list leaves only the
// least, eight glyphs), the UTF-8 one between characters, and drawn with each character as its
// Latin-1 glyph.
TEST_F(Title, LongNamesAreCutToTheRoomRightOfTheWidestText) {
  struct Menu {
    const char* what;
    void (*open)();
  };
  const Menu menus[] = {
      {"main", [] { main_menu(); }}, {"settings", settings_menu}, {"joystick", joystick_menu},
      {"keyboard", keyboard_menu},   {"cheats", cheat_menu},
  };
  std::string accented;
  for (int i = 0; i < 30; ++i)
    accented += "\xC3\xA9"; // U+00E9
  const std::string names[] = {"Pitfall II - Lost Caverns (1984) (Activision) (PAL) [a1] xyz",
                               accented};
  ASSERT_EQ(names[0].size(), 60u);
  for (const Menu& menu : menus) {
    for (const std::string& name : names) {
      SCOPED_TRACE(std::string(menu.what) + " " + name.substr(0, 4));
      std::snprintf(game_name, sizeof game_name, "%s", name.c_str());
      ScreenCopy::screens.clear();
      run_menu(menu.open, {kPadY, kPadA}); // Y does nothing: the menu waits, drawn
      ASSERT_FALSE(ScreenCopy::screens.empty());
      const ScreenCopy::Screen& screen = ScreenCopy::screens.back();
      const std::string title = title_on(screen);
      ASSERT_GE(title.size(), 6u + 8u) << title;
      EXPECT_EQ(title.substr(0, 6), "Game: ");
      EXPECT_EQ(title.substr(title.size() - 3), "...");
      const std::string kept = title.substr(6, title.size() - 9);
      const std::string folded = name == accented ? std::string(kept.size(), '\xE9') : name;
      EXPECT_EQ(kept, folded.substr(0, kept.size())) << title;
      // Clear of the widest row where that leaves eight glyphs of the name, else those eight;
      // never over text of its own row.
      const int widest = text_right_on(screen), left = title_left_on(screen);
      if ((300 - 6 - widest) / 6 - 6 >= 8) {
        EXPECT_GT(left, widest) << title;
        EXPECT_LT(left - first_column_of_G() - widest, 12) << "it takes the room: " << title;
      } else {
        EXPECT_EQ(title.size(), 6u + 8u);
      }
      EXPECT_GT(left, text_right_on(screen, 5, 15)) << title;
      EXPECT_EQ(title_left_on(screen) - first_column_of_G(), 300 - 6 * int(title.size()));
    }
  }
}

TEST_F(Title, AShortNameIsWholeAndEndsAt300) {
  std::snprintf(game_name, sizeof game_name, "%s", "Pong");
  run_menu(settings_menu, {kPadY, kPadA});
  EXPECT_EQ(title_on(ScreenCopy::screens.back()), "Game: Pong");
}

} // namespace
