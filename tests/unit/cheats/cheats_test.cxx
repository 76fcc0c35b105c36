/*
 * Calls the cheat routines directly, without the menu: reading and writing cheat files, picking
 * from the import list, searching memory and poking cheats into the console. They share the global
 * cheat table, the search state and the snapshot, which the fixture resets before each test. A
 * search needs its steps in order: fill the snapshot, set the old and new byte, scan, then add the
 * matches to the table. Parsing and formatting run without a console; poking and the searches that
 * expect matches use the demo cartridge.
 */
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "CheatsFixture.hxx"
#include "shared/SaveFolder.hxx"

namespace {

using ChtFile = CheatsTest;
using ImportList = CheatsTest;
using RamScan = CheatsTest;
using ApplyCheats = ConsoleCheatsTest;
using RamSearchOnTheDemo = ConsoleCheatsTest;

TEST_F(ChtFile, LinesAndWhatTheyLoad) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> records;
  } cases[] = {
      {"a disabled cheat", "2,80,ff,Lives\n", {"2 0080 FF Lives"}},
      {"enable 0 is skipped", "0,80,ff,Zero\n1,81,1,One\n", {"1 0081 01 One"}},
      {"comments are skipped", "#1,80,1,c\n", {}},
      {"malformed lines are skipped",
       "x,80,1,n\n1,zz,1,n\n1,80,zz,n\n1,80\n1\n\n,,,\n1,,1,n\n",
       {}},
      {"no name after the value", "1,90,2\n", {"1 0090 02 "}},
      {"16 and 8 bits kept, name cut to 24, commas in it kept",
       "1,12345,1ff,A name, with commas, longer than 24\n",
       {"1 2345 FF A name, with commas, lon"}},
      {"CR LF ends and upper-case digits", "1,AB,C\r\n2,0,0,z\r\n", {"1 00AB 0C ", "2 0000 00 z"}},
      {"an odd enable counts as disabled", "7,80,1,n\n", {"7 0080 01 n"}},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A leftover in the last record shows that loading clears the whole table first: even a file
    // with no valid line must leave nothing behind.
    cheat_table[9] = make(kCheatOn, 1, 1, "stale");
    write_file(dir.file("a.cht"), c.text);
    EXPECT_EQ(load_cht_file(dir.file("a.cht").c_str()), 0);
    EXPECT_EQ(used_records(), c.records);
  }
}

// The name is padded to 24 columns, the longest a record keeps, so with the 12 columns before it
// each line is 36 wide and overwrites a longer one completely.
TEST_F(ChtFile, ADisabledCheatIsShownWithASpaceBetweenTheBrackets) {
  EXPECT_EQ(cheat_line(make(kCheatOff, 0x80, 0xFF, "Lives")),
            "[ ] 0080-FF Lives                   ");
  EXPECT_EQ(cheat_line(make(kCheatOn, 0x80, 0xFF, "Lives")),
            "[X] 0080-FF Lives                   ");
  EXPECT_EQ(cheat_line(Cheat()), "[ ]     -   Empty                   ");
}

TEST_F(ChtFile, ReadingStopsAfterTenRecordsAndAMissingFileEmptiesTheTable) {
  ScratchDir dir;
  std::string text;
  for (int i = 0; i < 12; ++i)
    text += "1," + std::to_string(i) + ",0,n\n";
  write_file(dir.file("a.cht"), text);
  load_cht_file(dir.file("a.cht").c_str());
  ASSERT_EQ(used_records().size(), 10u);
  EXPECT_EQ(used_records().back(), "1 0009 00 n");
  // A missing file is not reported as a failure: the result is still 0, but the ten records just
  // loaded are gone.
  EXPECT_EQ(load_cht_file(dir.file("missing.cht").c_str()), 0);
  EXPECT_TRUE(used_records().empty());
}

TEST_F(ChtFile, WrittenTableReadsBackByteForByte) {
  ScratchDir dir;
  const std::string text = "1,80,ff,Lives\n2,f0,9,Nine lives\n1,1fff,0,\n";
  write_file(dir.file("a.cht"), text);
  load_cht_file(dir.file("a.cht").c_str());
  cheat_table[5] = cheat_table[1]; // written in record order, empty records left out
  cheat_table[1] = Cheat();
  cheat_table[7] = make(9, 0x1234, 0x56, "odd"); // any other enable is written as disabled
  ASSERT_EQ(save_cht_file(dir.file("b.cht").c_str()), 0);
  EXPECT_EQ(read_file(dir.file("b.cht")),
            "1,80,ff,Lives\n1,1fff,0,\n2,f0,9,Nine lives\n2,1234,56,odd\n");
  // Reading closes the gaps, so records 0, 2, 5 and 7 come back as 0 to 3. The files are compared
  // rather than the tables, and from here on the odd enable is already a 2.
  load_cht_file(dir.file("b.cht").c_str());
  ASSERT_EQ(save_cht_file(dir.file("c.cht").c_str()), 0);
  EXPECT_EQ(read_file(dir.file("c.cht")), read_file(dir.file("b.cht")));
}

TEST_F(ChtFile, SavingKeepsTheModeAndLeavesNoTemporaryFile) {
  ScratchDir dir;
  const std::string path = dir.file("a.cht");
  write_file(path, "old\n");
  // A mode that a newly created file would not normally get: with the common umask 022 it would be
  // 0644, so a save that replaces the file without carrying the mode over shows up.
  chmod(path.c_str(), 0640);
  cheat_table[0] = make(kCheatOn, 0x80, 1, "n");
  ASSERT_EQ(save_cht_file(path.c_str()), 0);
  struct stat info = {};
  stat(path.c_str(), &info);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(path), "1,80,1,n\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"a.cht"});
  EXPECT_EQ(save_cht_file(dir.file("no/such/dir.cht").c_str()), 1);
}

TEST_F(ChtFile, AReadOnlyFileIsRefusedAndKept) {
  SaveFolder dir;
  dir.write("a.cht", "old\n", 0444);
  cheat_table[0] = make(kCheatOn, 0x80, 1, "n");
  // Root ignores permission bits, hence the switch of user. Renaming a temporary file over this
  // one would need write permission on the folder only, so the file's own mode has to be respected
  // separately. The result is 1 when the save reported failure and negative when the switch was
  // impossible.
  const int refused =
      runUnprivileged([&] { return save_cht_file(dir.file("a.cht").c_str()) == 1; });
  if (refused < 0) GTEST_SKIP() << "cannot run as a user whom permissions bind";
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(dir.read("a.cht"), "old\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"a.cht"});
}

TEST_F(ImportList, LinesParseIntoCheats) {
  // The name starts after the first run of spaces: 80-1-2 x y drops the -2, while spaces inside a
  // name stay. Address and value keep their low 16 and 8 bits, so 12345 becomes 2345 and 1ff
  // becomes FF.
  struct Case {
    const char* line;
    int taken;
    const char* record;
  } cases[] = {
      {"00F0-09 Nine lives", 1, "1 00F0 09 Nine lives"},
      {"no hexadecimal pair", 0, "0 0000 00 "},
      {"80-", 0, "0 0000 00 "},
      {"1f0-1ff", 1, "1 01F0 FF "},
      {"12345-7    spaced   out", 1, "1 2345 07 spaced   out"},
      {"80-1 a name much longer than twenty-four", 1, "1 0080 01 a name much longer than "},
      {"80-1-2 x y", 1, "1 0080 01 x y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new record for each line, because a refused line must leave it untouched, which reads as 0
    // 0000 00.
    Cheat cheat;
    EXPECT_EQ(parse_import_line(c.line, cheat), c.taken);
    EXPECT_EQ(describe(cheat), c.record);
  }
}

TEST_F(ImportList, BlankLinesAreLeftOutAndAMissingFileSaysSo) {
  FreshHome home;
  EXPECT_EQ(import_list(), std::vector<std::string>{"no cheat file found !"});
  write_file("cheat.txt", "00F0-09 Nine lives\r\n\n   \nGame name\n  80-1 Indented");
  EXPECT_EQ(import_list(), std::vector<std::string>{"no cheat file found !"}); // read once
  forget_import_list();
  EXPECT_EQ(import_list(),
            (std::vector<std::string>{"00F0-09 Nine lives", "Game name", "  80-1 Indented"}));
}

TEST_F(ImportList, BPicksTheSelectedLineIntoTheRecord) {
  FreshHome home;
  write_file("cheat.txt", "Some game\n00F0-09 Nine lives\nnot a cheat\n");
  push(kPadB, false);
  // Two downs select the last line, where B picks nothing because it holds no cheat; one up and X
  // then take the line above it.
  taps({kPadDown, kPadDown, kPadB, kPadUp, kPadX});
  EXPECT_EQ(import_cheat(3), 1);
  EXPECT_EQ(used_records(), std::vector<std::string>{"1 00F0 09 Nine lives"});
  EXPECT_EQ(describe(cheat_table[3]), "1 00F0 09 Nine lives");
  taps({kPadSelect}); // the selection is kept; the menu button leaves without a pick
  EXPECT_EQ(import_cheat(0), 0);
  EXPECT_EQ(used_records().size(), 1u);
}

TEST_F(RamScan, WithoutAConsoleNoAddressIsUsable) {
  take_ram_snapshot(); // every byte the low byte of its address
  // The snapshot holds 0 at every address ending in 00, so the old byte does match there; the
  // count stays 0 only because no address can be read now.
  ram_search.scan_old = ram_search.scan_new = 0;
  ram_scan();
  EXPECT_EQ(ram_search.match_count, 0);
  EXPECT_EQ(match_line(0), std::string("No match") + std::string(30, ' '));
  EXPECT_STREQ(add_ram_matches(), "No address to add !");
}

TEST_F(RamScan, MatchListLines) {
  struct Case {
    int count;
    const char* first;
    const char* second;
  } cases[] = {
      {3, "0080,0081,0082", ""},
      {5, "0080,0081,0082,0083,0084", ""},
      {9, "0080,0081,0082,0083,0084", "0085,0086,0087,0088"},
      {10, "0080,0081,0082,0083,0084", "0085,0086,0087,0088,0089 ... (10)"},
      {11, "0080,0081,0082,0083,0084", "0085,0086,0087,0088,0089 ... (11)"},
  };
  // Every slot is filled, so a line that ignored the count would show too much: with a count of 3,
  // 0083 must not appear.
  for (int i = 0; i < kKeptMatches; ++i)
    ram_search.matches[i] = uInt16(0x80 + i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ram_search.match_count = c.count;
    EXPECT_EQ(match_line(0), c.first + std::string(38 - std::strlen(c.first), ' '));
    EXPECT_EQ(match_line(1), c.second + std::string(38 - std::strlen(c.second), ' '));
  }
}

TEST_F(ApplyCheats, EnabledRecordsArePokedTheLaterOneWinning) {
  struct Case {
    const char* what;
    std::vector<Cheat> records;
    uInt8 seen;
  } cases[] = {
      {"two on one address", {make(kCheatOn, 0x85, 0x11), make(kCheatOn, 0x85, 0x22)}, 0x22},
      {"a disabled later one does not count",
       {make(kCheatOn, 0x85, 0x11), make(kCheatOff, 0x85, 0x22), make(7, 0x85, 0x33)},
       0x11},
      {"through a mirror of the RAM", {make(kCheatOn, 0x185, 0x44)}, 0x44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_cheats();
    // No frame runs between the cases, so the byte would otherwise still hold the previous case's
    // value.
    emu_poke(0x85, 0);
    std::copy(c.records.begin(), c.records.end(), cheat_table);
    apply_cheats();
    uInt8 value = 0;
    EXPECT_EQ(emu_peek(0x85, &value), 1);
    EXPECT_EQ(value, c.seen);
  }
}

// The demo counts frames in RAM byte 0x8A; a cheat on it keeps the count from moving.
TEST_F(ApplyCheats, APinnedRamByteHoldsWhileTheGameRuns) {
  constexpr uInt16 kFrameCounter = 0x8A;
  auto counter = [] {
    uInt8 value = 0;
    EXPECT_EQ(emu_peek(kFrameCounter, &value), 1);
    return value;
  };
  const uInt8 before = counter();
  // Five steps cannot bring a byte-sized counter round to its old value, so a difference proves
  // that it moves.
  for (int i = 0; i < 5; ++i) {
    frame_input();
    emu_run_frame();
  }
  ASSERT_NE(counter(), before) << "the counter moves without a cheat";
  cheat_table[4] = make(kCheatOn, kFrameCounter, 0x40, "Pin");
  // frame_input pokes the cheats before the frame runs. The game then counts once, from 0x40 to
  // 0x41, and the next round sets the byte back, so it never gets further.
  for (int i = 0; i < 30; ++i) {
    frame_input();
    EXPECT_EQ(counter(), 0x40);
    emu_run_frame();
    EXPECT_EQ(counter(), 0x41);
  }
}

TEST_F(RamSearchOnTheDemo, MatchesAreUsableAddressesOnly) {
  take_ram_snapshot();
  // Nothing runs between snapshot and scan, so old and new byte are the same and the matches are
  // simply the usable addresses that hold 0, tallied independently below.
  ram_search.scan_old = ram_search.scan_new = 0;
  ram_scan();
  int zeros = 0;
  for (int address = 0; address < 0x10000; ++address) {
    uInt8 value;
    zeros += !ram_mirror(address) && emu_peek(uInt16(address), &value) && value == 0;
  }
  EXPECT_GT(zeros, 0);
  EXPECT_EQ(ram_search.match_count, zeros);
  for (int i = 0; i < kKeptMatches; ++i)
    EXPECT_LT(ram_search.matches[i], 0x2000);
}

// One RAM byte changed: it answers at all eight of its addresses, and is found and added once,
// at 00BC.
TEST_F(RamSearchOnTheDemo, ARamByteIsListedOnceAtItsLowestAddress) {
  take_ram_snapshot();
  // XOR with a nonzero constant gives a different byte whatever the RAM held, so the scan can tell
  // old from new.
  const uInt8 before = ram_snapshot[0xBC], after = uInt8(before ^ 0x5A);
  ASSERT_EQ(emu_poke(0xBC, after), 1);
  // Three of the mirrors, each at its base + 0x3C, such as 0x180 + 0x3C = 0x1BC. They do show the
  // new byte, so a count of 1 means the scan left them out.
  for (int address : {0x1BC, 0x4BC, 0xDBC}) {
    uInt8 seen = 0;
    ASSERT_EQ(emu_peek(uInt16(address), &seen), 1);
    ASSERT_EQ(seen, after) << std::hex << address;
  }
  ram_search.scan_old = before;
  ram_search.scan_new = after;
  ram_scan();
  EXPECT_EQ(ram_search.match_count, 1);
  EXPECT_EQ(ram_search.matches[0], 0x00BC);
  EXPECT_EQ(match_line(0).substr(0, 5), "00BC ");
  ram_search.poke_value = 0x09;
  EXPECT_EQ(add_ram_matches(), nullptr);
  EXPECT_EQ(used_records(), std::vector<std::string>{"1 00BC 09 Cheat 00BC"});
}

TEST_F(RamSearchOnTheDemo, ElevenMatchesShowTenAndTheCount) {
  const std::vector<uInt16> addresses = make_matches(11);
  ASSERT_EQ(ram_search.match_count, 11);
  char first[64], second[64];
  std::snprintf(first, sizeof first, "%04X,%04X,%04X,%04X,%04X", addresses[0], addresses[1],
                addresses[2], addresses[3], addresses[4]);
  std::snprintf(second, sizeof second, "%04X,%04X,%04X,%04X,%04X ... (11)", addresses[5],
                addresses[6], addresses[7], addresses[8], addresses[9]);
  // Five addresses of four digits and four commas take 24 columns; the count after the second five
  // adds nine, making 33.
  EXPECT_EQ(match_line(0).substr(0, 24), first);
  EXPECT_EQ(match_line(1).substr(0, 33), second);
}

TEST_F(RamSearchOnTheDemo, AddCheatFillsEmptyRecordsOrOnlyTheCursorsWhenAllAreUsed) {
  const std::vector<uInt16> addresses = make_matches(11);
  ram_search.poke_value = 0x63;
  char expected[64];
  std::snprintf(expected, sizeof expected, "1 %04X 63 Cheat %04X", addresses[0], addresses[0]);

  fill_table();
  cheat_cursor = 6;
  EXPECT_EQ(add_ram_matches(), nullptr);
  for (int i = 0; i < kCheatCount; ++i)
    EXPECT_EQ(describe(cheat_table[i]),
              i == 6 ? expected : describe(make(kCheatOn, uInt16(0x80 + i), uInt8(i), "old")))
        << i;

  // Record 2 is in use and gets skipped: records 0 and 1 take matches 0 and 1, record 3 takes
  // match 2, and so on up to record 9 with match 8.
  reset_cheats();
  cheat_table[2] = make(kCheatOff, 0x99, 1, "kept");
  EXPECT_EQ(add_ram_matches(), nullptr);
  EXPECT_EQ(describe(cheat_table[0]), expected);
  EXPECT_EQ(describe(cheat_table[2]), "2 0099 01 kept");
  std::snprintf(expected, sizeof expected, "1 %04X 63 Cheat %04X", addresses[8], addresses[8]);
  EXPECT_EQ(describe(cheat_table[9]), expected); // nine empty records took the first nine

  fill_table();
  // The snapshot still fits the old byte at the eleven addresses, but none of them holds the
  // inverted new byte. The scan must drop its earlier matches, and the full table stays as it is.
  ram_search.scan_new ^= 0xFF;
  ram_scan();
  EXPECT_STREQ(add_ram_matches(), "No address to add !");
  EXPECT_EQ(describe(cheat_table[0]), "1 0080 00 old");
}

} // namespace
