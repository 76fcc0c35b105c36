/*
 * Drives the cheat menu with scripted pad presses and checks what they leave in the cheat table,
 * the search bytes and the files. The cursor row outlives a menu run, so the button lists count
 * their ups and downs from row 11, where the fixture puts it. The last test works without the
 * menu: it loads cartridges and cheat files on a running console to show when the table is
 * replaced and when it stays.
 */
#include <filesystem>

#include "CheatsFixture.hxx"
#include "files/files.hxx"
#include "menus/requester.hxx"

namespace {

using CheatMenu = CheatsTest;

// From "Load cheat" (row 11): six up is "Enable", five "All", four "Value", one "Delete".
TEST_F(CheatMenu, RowsActOnTheSelectedRecord) {
  // No address is listed because it follows from the index: record 9 gets 0x80 + 9, so 0089 in an
  // expected line tells which record was meant.
  struct Record {
    int index;
    uInt8 enable;
    uInt8 value;
  };
  // The rows wrap at both ends: in the Back to Menu case four downs go through 12, 13 and 14 to 0,
  // and the up returns to 14.
  struct Case {
    const char* what;
    std::vector<Record> before;
    std::vector<int> buttons;
    std::vector<std::string> after;
  } cases[] = {
      {"Enable B turns a cheat off",
       {{0, kCheatOn, 1}},
       join({times(6, kPadUp), {kPadB, kPadA}}),
       {"2 0080 01 n"}},
      {"Enable RIGHT selects the next record, X turns it on",
       {{0, kCheatOff, 1}, {1, 7, 2}},
       join({times(6, kPadUp), {kPadRight, kPadX, kPadA}}),
       {"2 0080 01 n", "1 0081 02 n"}},
      {"Enable LEFT wraps to record 9",
       {{9, kCheatOn, 1}},
       join({times(6, kPadUp), {kPadLeft, kPadB, kPadA}}),
       {"2 0089 01 n"}},
      {"Enable on an empty record changes nothing",
       {{1, kCheatOn, 1}},
       join({times(6, kPadUp), {kPadB, kPadA}}),
       {"1 0081 01 n"}},
      {"All: the first used record on turns all off",
       {{2, kCheatOn, 1}, {5, kCheatOff, 1}},
       join({times(5, kPadUp), {kPadB, kPadA}}),
       {"2 0082 01 n", "2 0085 01 n"}},
      {"All: the first used record off turns all on",
       {{2, kCheatOff, 1}, {5, kCheatOn, 1}},
       join({times(5, kPadUp), {kPadRight, kPadA}}),
       {"1 0082 01 n", "1 0085 01 n"}},
      {"Value B adds one, wrapping",
       {{0, kCheatOn, 0xFF}},
       join({times(4, kPadUp), {kPadB, kPadA}}),
       {"1 0080 00 n"}},
      {"Value X takes one",
       {{0, kCheatOn, 0x10}},
       join({times(4, kPadUp), {kPadX, kPadX, kPadA}}),
       {"1 0080 0E n"}},
      {"Delete clears the record",
       {{0, kCheatOn, 1}, {1, kCheatOn, 1}},
       {kPadUp, kPadX, kPadA},
       {"1 0081 01 n"}},
      {"R resets every cheat", {{0, kCheatOn, 1}, {3, kCheatOff, 1}}, {kPadR, kPadA}, {}},
      {"Reset cheat row", {{0, kCheatOn, 1}}, {kPadDown, kPadDown, kPadB, kPadSelect}, {}},
      {"Back to Menu, reached by wrapping up from row 0, closes",
       {{0, kCheatOn, 1}},
       join({times(4, kPadDown), {kPadUp, kPadX}}),
       {"1 0080 01 n"}},
      {"L goes through the keyboard menu and closes",
       {{0, kCheatOn, 1}},
       {kPadL, kPadA},
       {"1 0080 01 n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already called this once; it runs again because table and cursor row would
    // carry over. After a case that ends on row 5, six ups would no longer reach Enable.
    SetUp();
    for (const Record& record : c.before)
      cheat_table[record.index] =
          make(record.enable, uInt16(0x80 + record.index), record.value, "n");
    run_menu(cheat_menu, c.buttons);
    EXPECT_EQ(used_records(), c.after);
  }
}

TEST_F(CheatMenu, SearchBytesStepAndWrapAndTheCursorRowIsKept) {
  run_menu(cheat_menu, join({times(11, kPadUp),
                             {kPadRight, kPadRight, kPadDown, kPadLeft, kPadDown, kPadB, kPadA}}));
  EXPECT_EQ(ram_search.scan_old, 2);
  EXPECT_EQ(ram_search.scan_new, 0xFF);
  EXPECT_EQ(ram_search.poke_value, 0);
  EXPECT_EQ(cheat_menu_cursor, 2);
  EXPECT_EQ(ram_snapshot.size(), 0x10000u); // taken on the first visit
}

TEST_F(CheatMenu, SaveCheatWritesTheGamesFile) {
  FreshHome home;
  set_game_name("");
  cheat_table[3] = make(kCheatOff, 0x80, 0xFF, "Lives");
  run_menu(cheat_menu, {kPadDown, kPadB, kPadA});
  EXPECT_EQ(read_file("cht/default.cht"), "2,80,ff,Lives\n");
}

TEST_F(CheatMenu, ImportTakesTheFirstEmptyRecord) {
  FreshHome home;
  write_file("cheat.txt", "00F0-09 Nine lives\n");
  cheat_table[0] = make(kCheatOn, 0x80, 1, "n");
  // Three ups lead to the import row, B opens the list and X picks its first line. Record 0, the
  // one at the cursor, is in use and must survive.
  run_menu(cheat_menu, join({times(3, kPadUp), {kPadB, kPadX, kPadA}}));
  EXPECT_EQ(used_records(), (std::vector<std::string>{"1 0080 01 n", "1 00F0 09 Nine lives"}));
}

using CheatFiles = ConsoleCheatsTest;

TEST_F(CheatFiles, AGamesCheatsLoadWithItAndTheRequesterLoadsCheatFiles) {
  FreshHome home;
  // Both ROMs are copies of one demo, so only their file names can decide which cheats load.
  std::filesystem::copy_file(rom_path("default"), "roms/demo.bin");
  std::filesystem::copy_file(rom_path("default"), "roms/other.bin");
  write_file("cht/demo.cht", "2,80,ff,Lives\n");
  ASSERT_EQ(load_cartridge("roms/demo.bin", false), 0);
  EXPECT_EQ(used_records(), std::vector<std::string>{"2 0080 FF Lives"});
  ASSERT_EQ(load_cartridge("roms/other.bin", false), 0); // no file: the cheats stay
  EXPECT_EQ(used_records(), std::vector<std::string>{"2 0080 FF Lives"});
  write_file("cht/mine.cht", "1,f0,9,Nine lives\n");
  EXPECT_EQ(load_chosen_file("cht/mine.cht", kFileCheats), 1);
  EXPECT_EQ(used_records(), std::vector<std::string>{"1 00F0 09 Nine lives"});
  EXPECT_EQ(load_chosen_file("cht/gone.cht", kFileCheats), -1);
}

} // namespace
