/*
 * Tests the file requester in three layers. Walk drives the Requester state directly, with no
 * screen: it fills the list, moves the cursor and compares cursor, top row and directory. Screen
 * runs the real file_requester against scripted button presses, which must be queued before the
 * call because it returns only on a choice or a cancel. Choose adds a hub and goes on to load the
 * chosen file. The SDL event queue, the held buttons, the clock and file_cursor are shared by the
 * whole process, so Screen resets them around each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "TempHome.hxx"
#include "bridges.hxx"
#include "files/files.hxx"
#include "hardware/clock.hxx"
#include "input/buttons.hxx"
#include "machine/TestHub.hxx"
#include "menus/requester.hxx"
#include "screen/draw.hxx"
#include "shared/DefaultSkin.hxx"
#include "shared/PadScript.hxx"

namespace {

// The walk through directories, without the screen.
class Walk : public TempHome {
protected:
  // The directory and kind are set before the rescan, which builds the entries from them.
  Requester open(const std::string& dir) {
    Requester r;
    r.dir = dir;
    r.kind = kFileCartridge;
    requester_rescan(r);
    return r;
  }
  // Needs a list with entries and a cursor inside it; nothing is checked here.
  static std::string selected(const Requester& r) { return r.entries[r.cursor].name; }
};

TEST_F(Walk, GoingUpSelectsTheDirectoryLeftThreeRowsBelowTheTopWhereTheListAllows) {
  struct Case {
    int dirsBefore, filesAfter;
    int cursor, top;
  };
  // The window has 20 rows. In the second case sub/ is entry 41, after ".." and 40 directories, so
  // the top is 41 - 3 = 38. In the third there are 42 entries in all, and the top can be no more
  // than 42 - 20 = 22.
  const Case cases[] = {
      {2, 1, 3, 0},     // a short list starts at the top
      {40, 40, 41, 38}, // room both ways
      {40, 0, 41, 22},  // near the end the window ends with the list
  };
  char name[32];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dirsBefore * 100 + c.filesAfter);
    // Each case builds its own tree; directories left from the one before would shift the
    // positions.
    std::filesystem::remove_all("roms");
    makeDir("roms/sub");
    for (int i = 0; i < c.dirsBefore; ++i) {
      std::snprintf(name, sizeof name, "roms/d%02d", i);
      makeDir(name);
    }
    for (int i = 0; i < c.filesAfter; ++i) {
      std::snprintf(name, sizeof name, "roms/f%02d.bin", i);
      touch(name);
    }
    Requester r = open("./roms/sub/");
    ASSERT_EQ(selected(r), "..");
    requester_go_up(r);
    // The expected top row holds after both calls, the move up and the clamp that fits the window
    // to the list.
    requester_clamp(r);
    EXPECT_EQ(r.dir, "./roms/");
    EXPECT_EQ(selected(r), "sub/");
    EXPECT_EQ(r.cursor, c.cursor);
    EXPECT_EQ(r.top, c.top);
  }
}

// roms/gone/ was never made, so the parent's list has no entry to select and the cursor goes to 0.
// At home a further step up changes nothing.
TEST_F(Walk, GoingUpStopsAtHomeAndSelectsTheTopWhenTheDirectoryIsGone) {
  makeDir("roms/other");
  Requester r = open("./roms/gone/");
  requester_go_up(r);
  EXPECT_EQ(r.dir, "./roms/");
  EXPECT_EQ(r.cursor, 0);
  requester_go_up(r);
  EXPECT_EQ(r.dir, "./");
  EXPECT_EQ(selected(r), "roms/");
  requester_go_up(r);
  EXPECT_EQ(r.dir, "./");
}

// The result is true only when a file was chosen; on a directory or ".." the call changes the list
// and returns false. Descending puts the cursor on "..", and going up puts it back on the
// directory just left.
TEST_F(Walk, SelectDescendsGoesUpOrChoosesAFile) {
  touch("roms/sub/game.bin");
  Requester r = open("./roms/");
  r.cursor = 1;
  ASSERT_EQ(selected(r), "sub/");
  EXPECT_FALSE(requester_select(r));
  EXPECT_EQ(r.dir, "./roms/sub/");
  EXPECT_EQ(r.cursor, 0);
  r.cursor = 1;
  EXPECT_TRUE(requester_on_file(r));
  EXPECT_TRUE(requester_select(r));
  EXPECT_EQ(requester_path(r), "./roms/sub/game.bin");
  r.cursor = 0;
  EXPECT_FALSE(requester_select(r)); // ".."
  EXPECT_EQ(r.dir, "./roms/");
  EXPECT_EQ(selected(r), "sub/");
}

// At home there is no ".." either, so the list is really empty. The cursor rests at 0 although
// there is no entry 0, and selecting must not read one.
TEST_F(Walk, SelectingInAnEmptyHomeDoesNothing) {
  Requester r = open("./");
  ASSERT_TRUE(r.entries.empty());
  requester_clamp(r);
  EXPECT_EQ(r.cursor, 0);
  EXPECT_FALSE(requester_on_file(r));
  EXPECT_FALSE(requester_select(r));
  EXPECT_EQ(r.dir, "./");
}

TEST_F(Walk, JumpToALetterRepeatsTheSearchFromTheLastFind) {
  makeDir("roms/Alpha");
  for (const char* file : {"apple.bin", "Berzerk.bin", "asteroids.bin", "combat.bin"})
    touch(std::string("roms/") + file);
  Requester r = open("./roms/");
  ASSERT_EQ(r.entries.size(), 6u); // .. Alpha/ apple asteroids Berzerk combat
  // The search ignores case, so 'A' carries on from 'a'. After the failed 'z' the next 'a' finds
  // entry 1 again and not 2, because the letter has changed. combat.bin is the only match for 'c',
  // so repeating the letter comes back to it.
  const std::pair<int, int> jumps[] = {
      {'a', 1}, {'a', 2}, {'A', 3}, {'a', 1}, // past the last match it starts over
      {'b', 4}, {'a', 1},                     // another letter starts at the top
      {'z', 1},                               // no match keeps the selection
      {'a', 1}, {'C', 5}, {'c', 5},
  };
  for (const auto& [letter, cursor] : jumps) {
    requester_jump_to_letter(r, letter);
    EXPECT_EQ(r.cursor, cursor) << char(letter);
  }
}

TEST_F(Walk, TheWindowFollowsTheSelection) {
  char name[32];
  for (int i = 0; i < 39; ++i) {
    std::snprintf(name, sizeof name, "roms/f%02d.bin", i);
    touch(name);
  }
  Requester r = open("./roms/");
  ASSERT_EQ(r.entries.size(), 40u);
  struct Step {
    int delta, cursor, top;
  };
  // 40 entries in 20 rows. Moving to 25 scrolls just far enough to make it the last row: 25 - 19 =
  // 6. Moving up to 15 and 14 stays within rows 6 to 25, so the top holds. Steps past either end
  // stop at 0 or 39, and the top never exceeds 40 - 20 = 20.
  const Step steps[] = {
      {25, 25, 6},   {-10, 15, 6},  {-1, 14, 6},  {-20, 0, 0},
      {100, 39, 20}, {-19, 20, 20}, {-1, 19, 19}, {10, 29, 19},
  };
  for (const Step& step : steps) {
    requester_move(r, step.delta);
    requester_clamp(r);
    EXPECT_EQ(r.cursor, step.cursor) << step.delta;
    EXPECT_EQ(r.top, step.top) << step.delta;
  }
}

// The cursor stays at 1, where b.bin has moved up. That file is then removed behind the
// requester's back, and its entry must go all the same.
TEST_F(Walk, DeleteTakesTheEntryOutEvenWhenTheFileCannotBeRemoved) {
  touch("roms/a.bin");
  touch("roms/b.bin");
  Requester r = open("./roms/");
  r.cursor = 1;
  requester_delete(r);
  EXPECT_FALSE(exists("roms/a.bin"));
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(selected(r), "b.bin");
  std::filesystem::remove("roms/b.bin");
  requester_delete(r);
  EXPECT_EQ(r.entries.size(), 1u);
}

using Step = PadStep;
// SDL joystick button numbers of the pad, as they appear in the scripts' steps.
constexpr int kUp = 0, kRight = 6, kDown = 4, kLeft = 2, kR = 11, kA = 12, kB = 13, kX = 14,
              kY = 15;

bool gave_up() {
  return PadScript::gave_up();
}
std::vector<Step> taps(std::initializer_list<std::pair<uInt32, int>> presses) {
  return PadScript::taps(presses);
}

class Screen : public TempHome {
protected:
  // Runs once for each suite, so the Choose tests, a suite of their own, start SDL and the video
  // again after the Screen tests have quit it.
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    with_default_skin([] { ASSERT_EQ(video_init(), 1); });
  }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    TempHome::SetUp();
    // Empties the queue, so that presses an earlier test left unread are not taken for this one's.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    clear_held_buttons();
    file_cursor = 0;
  }
  void TearDown() override {
    // Takes away the clock that the script may have put in place, so it does not carry over into
    // later tests.
    set_clock(nullptr);
    clear_held_buttons();
    TempHome::TearDown();
  }
  static void play(const std::vector<Step>& script) { PadScript::play(script); }
  // dir is both the starting directory and, after a choice, where the file was found. The result
  // is 1 for a choice and 0 for a cancel.
  int request(const std::vector<Step>& script, std::string& dir, std::string& chosen) {
    play(script);
    return file_requester(dir, chosen, kFileCartridge);
  }
  // Two digits keep the names in numeric order, so below ".." entry n is the file numbered n - 1.
  static void roms(int count) {
    char name[32];
    for (int i = 0; i < count; ++i) {
      std::snprintf(name, sizeof name, "roms/g%02d.bin", i);
      touch(name);
    }
  }
};

// Held DOWN moves at once and again each time more than 150 ms have passed: at 0, 151 and 302 ms
// when released at 451 (repeats at 150 ms would have made it four), once more by 454.
TEST_F(Screen, AHeldButtonRepeatsAfterMoreThan150ms) {
  roms(10);
  const std::pair<uInt32, int> cases[] = {{100, 1}, {451, 3}, {454, 4}};
  for (const auto& [held, selection] : cases) {
    std::string dir = "./roms/", chosen;
    file_cursor = 0;
    clear_held_buttons();
    // The tap that chooses is due 20 ms after the release. It is added first although it comes
    // last; the time in each step is what places it.
    std::vector<Step> script = taps({{held + 20, kB}});
    script.push_back({0, kDown, true});
    script.push_back({held, kDown, false});
    ASSERT_EQ(request(script, dir, chosen), 1) << held;
    char expected[32];
    // Entry 0 is "..", so a selection of 3 is g02.bin.
    std::snprintf(expected, sizeof expected, "./roms/g%02d.bin", selection - 1);
    EXPECT_EQ(chosen, expected) << held;
  }
}

TEST_F(Screen, ChoosingAFileDeepDownKeepsItsDirectory) {
  touch("roms/sub/game.bin");
  std::string dir = "./roms/", chosen;
  // DOWN to sub/, B into it, DOWN to the file, Y back up, B into sub/ again, DOWN, X chooses.
  ASSERT_EQ(
      request(
          taps({{0, kDown}, {20, kB}, {40, kDown}, {60, kY}, {80, kB}, {100, kDown}, {120, kX}}),
          dir, chosen),
      1);
  EXPECT_FALSE(gave_up());
  EXPECT_EQ(chosen, "./roms/sub/game.bin");
  EXPECT_EQ(dir, "./roms/sub/");
  // Entry 1 is game.bin below "..": the cursor belongs to the directory the choice was made in,
  // not to the one the requester opened with.
  EXPECT_EQ(file_cursor, 1);
}

TEST_F(Screen, CancelLeavesTheDirectoryAndKeepsTheCursor) {
  roms(30);
  constexpr int kL = 10, kMenu = 8;
  // Either button cancels, and both must leave the same state behind.
  for (int button : {kA, kMenu}) {
    std::string dir = "./roms/", chosen = "untouched";
    file_cursor = 0;
    clear_held_buttons();
    // RIGHT pages down 10, LEFT back, RIGHT twice, UP: entry 19. LEFT with L held is not
    // exactly LEFT and does nothing.
    std::vector<Step> script = taps({{0, kRight},
                                     {20, kLeft},
                                     {40, kRight},
                                     {60, kRight},
                                     {80, kUp},
                                     {110, kLeft},
                                     {140, button}});
    // L is down from 100 to 130 ms, around the LEFT at 110. Had that LEFT counted, the cursor
    // would have gone from 19 to 9.
    script.push_back({100, kL, true});
    script.push_back({130, kL, false});
    ASSERT_EQ(request(script, dir, chosen), 0);
    EXPECT_FALSE(gave_up());
    EXPECT_EQ(file_cursor, 19);
    EXPECT_EQ(dir, "./roms/");
    EXPECT_EQ(chosen, "untouched");
  }
}

TEST_F(Screen, DeleteAsksForX) {
  roms(2);
  // The first answer keeps the file and the second deletes it. The order matters, because both
  // passes use the same g00.bin.
  const std::pair<int, bool> answers[] = {{kB, true}, {kX, false}};
  for (const auto& [answer, kept] : answers) {
    std::string dir = "./roms/", chosen;
    file_cursor = 1;
    clear_held_buttons();
    // R brings up the question, the answer closes it, and A then cancels the requester, hence the
    // result 0.
    EXPECT_EQ(request(taps({{0, kR}, {20, answer}, {40, kA}}), dir, chosen), 0);
    EXPECT_EQ(exists("roms/g00.bin"), kept) << answer;
  }
}

// The whole round: the requester of a kind, then the loader of the chosen file's kind.
class Choose : public Screen {
protected:
  void SetUp() override {
    Screen::SetUp();
    emu_set_hub(&run.hub);
  }
  // The hub pointer is cleared before the fixture, and run with it, is destroyed.
  void TearDown() override {
    emu_set_hub(nullptr);
    Screen::TearDown();
  }
  // The script starts after choose_and_load_file's first wait for released buttons.
  int choose(std::vector<Step> script, int kind) {
    // All steps move by the same amount, so the gaps between them stay as scripted.
    for (Step& step : script)
      step.at += 10;
    play(script);
    const int result = choose_and_load_file(kind);
    EXPECT_FALSE(gave_up());
    return result;
  }

  TestRun run;
};

// The first script goes down to sub/, enters it, goes down to game.bin and loads it. The later
// calls pass no directory, so where they start can come only from what the first one left behind.
TEST_F(Choose, ACartridgeLoadsAndItsDirectoryIsWhereTheNextChoiceStarts) {
  writeBytes("roms/sub/game.bin", readRom("default"));
  EXPECT_EQ(choose(taps({{0, kDown}, {20, kB}, {40, kDown}, {60, kB}}), kFileCartridge), 1);
  EXPECT_EQ(emu_has_console(), 1);
  // Entry 1 again: in ./roms/ it would be sub/ and B would not finish.
  EXPECT_EQ(choose(taps({{0, kB}}), kFileCartridge), 1);
  EXPECT_EQ(choose(taps({{0, kA}}), kFileCartridge), 0);
}

// The file is no valid archive, so the 1 shows that it was not opened, and no console appears.
TEST_F(Choose, AnArchiveInTheSettingsRequesterCountsAsLoaded) {
  touch("set/pack.zip", "PK not really");
  EXPECT_EQ(choose(taps({{0, kDown}, {20, kB}}), kFileSettings), 1);
  EXPECT_EQ(emu_has_console(), 0);
}

} // namespace
