#include <string>
#include <vector>

#include "JoysetFixture.hxx"
#include "cheats/cheats.hxx"
#include "files/files.hxx"
#include "input/keys.hxx"
#include "menus/help.hxx"
#include "menus/requester.hxx"
#include "shared/PadScript.hxx"

namespace {

using Taps = JoysetTest;

constexpr int kUp = 0, kDown = 4, kA = 12, kSelect = 8, kStart = 9;

// Every screen with a cursor, on a clock that runs only while the screen waits: two taps of DOWN
// 60 ms apart move it twice, and DOWN held for 350 ms moves it at once and again each time more
// than 150 ms have passed, three times. Then A (or the menu button) leaves.
TEST_F(Taps, EveryScreenTakesANewPressAtOnceAndRepeatsAHeldOneAfter150ms) {
  struct Screen {
    const char* what;
    int* cursor;
    int start;
    void (*open)();
  };
  const Screen screens[] = {
      {"main menu", &main_menu_cursor, 6, [] { main_menu(); }},
      {"settings", &settings_menu_cursor, 7, settings_menu},
      {"joystick", &joystick_menu_cursor, 6, joystick_menu},
      {"keyboard", &keyboard_menu_cursor, 17, keyboard_menu},
      {"cheats", &cheat_menu_cursor, 11, cheat_menu},
      {"help", &help_top, 0, [] { help_viewer(); }},
      {"requester", &file_cursor, 0,
       [] {
         std::string dir = "./roms/", chosen;
         file_requester(dir, chosen, kFileCartridge);
       }},
  };
  struct Input {
    const char* what;
    std::vector<PadStep> script;
    int moves;
  };
  const Input inputs[] = {
      {"taps 60 ms apart", PadScript::taps({{20, kDown}, {80, kDown}}), 2},
      {"held 350 ms", {{20, kDown, true}, {370, kDown, false}}, 3},
      {"a tap, then UP at once", PadScript::taps({{20, kDown}, {35, kUp}}), 0},
  };
  for (const Screen& screen : screens) {
    for (const Input& input : inputs) {
      SCOPED_TRACE(std::string(screen.what) + ", " + input.what);
      SetUp();
      mkdir("roms", 0777);
      for (const char* game : {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin"})
        write_file(std::string("roms/") + game, "");
      std::string help;
      for (int line = 0; line < 30; ++line)
        help += "line\n";
      write_file("help.txt", help);
      help_lines.assign(30, "line"); // as the file gives them, when another test read it first
      *screen.cursor = screen.start;
      std::vector<PadStep> script = input.script;
      for (int button : {kA, kSelect}) {
        script.push_back({600, button, true});
        script.push_back({610, button, false});
      }
      PadScript::play(script);
      screen.open();
      EXPECT_FALSE(PadScript::gave_up());
      EXPECT_EQ(*screen.cursor, screen.start + input.moves);
      drain_events();
      TearDown();
    }
  }
}

} // namespace
