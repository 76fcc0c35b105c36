/*
 * Checks how directory entries are classified, ordered, listed and named. The pure functions (file
 * kinds, the ordering, the comment frame) are fed from tables of cases. The Listing tests first
 * build real files in a temporary home directory and then scan it by relative paths, so what they
 * expect depends on nothing but the files they made. names() and recordNames() reduce the results
 * to plain strings for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <vector>

#include "TempHome.hxx"
#include "files/files.hxx"

namespace {

// Drops the directory flag but keeps the order. Directories can still be told apart in the result
// because their names end in a slash.
std::vector<std::string> names(const std::vector<FileEntry>& list) {
  std::vector<std::string> out;
  for (const FileEntry& entry : list)
    out.push_back(entry.name);
  return out;
}

TEST(FileKind, ByTheLastExtensionInAnyCase) {
  const std::pair<const char*, int> cases[] = {
      {"game.A26", kFileCartridge}, {"game.Bin", kFileCartridge}, {"x.ROM", kFileCartridge},
      {".A26", kFileCartridge},     {"pack.zip", kFileArchive},   {".kbd", kFileKeyboard},
      {"p.JOY", kFileJoystick},     {"c.Cht", kFileCheats},       {"s.set", kFileSettings},
      {"x.tar.gz", kFileNone},      {"noext", kFileNone},         {"game.a26.txt", kFileNone},
      {"game.", kFileNone},         {"old.a26/x", kFileNone},     {"game.a2", kFileNone},
  };
  for (const auto& [name, kind] : cases)
    EXPECT_EQ(file_kind_of(name), kind) << name;
}

// Example for the lead byte 0x81: 'Z' (0x5A) comes before 'y' (0x79) because both stay as they
// are. If the 'y' were upper-cased to 0x59, it would come first.
TEST(FileOrder, DirectoriesFirstThenNamesUpperCasedExceptTwoByteCharacters) {
  struct Case {
    FileEntry a, b;
    bool aFirst;
  };
  // These are strings of their own because a hex escape takes in every hex digit that follows: in
  // one literal, the 'B' or 'a' of the name would become part of the escape.
  const std::string e1 = "\xE1", x81 = "\x81", a0 = "\xA0", f0 = "\xF0";
  const Case cases[] = {
      {{"Games/", true}, {"adventure.a26", false}, true},
      {{"zzz/", true}, {"aaa.bin", false}, true},
      {{"adventure.a26", false}, {"Berzerk.bin", false}, true},
      {{"Berzerk.bin", false}, {"adventure.a26", false}, false},
      {{"abc/", true}, {"ABD/", true}, true},
      // After a lead byte the next byte stays as it is: 'a' (0x61) comes after 'B' (0x42).
      {{e1 + "B.bin", false}, {e1 + "a.bin", false}, true},
      {{x81 + "Z.bin", false}, {x81 + "y.bin", false}, true},
      // Outside the lead ranges the byte after a high byte is upper-cased as usual.
      {{a0 + "a.bin", false}, {a0 + "B.bin", false}, true},
      {{f0 + "a.bin", false}, {f0 + "B.bin", false}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_entry_before(c.a, c.b), c.aFirst) << c.a.name << " / " << c.b.name;
    // An entry must not come before itself. Standard sorting needs a strict ordering, and its
    // behaviour is undefined without one.
    EXPECT_FALSE(file_entry_before(c.a, c.a)) << c.a.name;
  }
}

using Listing = TempHome;

// Left out are the text file, the keyboard file and the hidden image. Archives are sorted in among
// the cartridges, and '!' (0x21) puts !new/ ahead of the letters.
TEST_F(Listing, CartridgeRequesterSortsWhateverTheShuffle) {
  makeDir("roms/Games");
  makeDir("roms/zzz");
  makeDir("roms/!new");
  for (const char* file : {"Berzerk.bin", "adventure.a26", "Combat.ROM", "pack.zip", "notes.txt",
                           "keys.kbd", ".hidden.bin"})
    touch(std::string("roms/") + file);
  const std::vector<std::string> expected = {
      "..", "!new/", "Games/", "zzz/", "adventure.a26", "Berzerk.bin", "Combat.ROM", "pack.zip"};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // Each pass gives rand() another sequence, so an order that depended on it would differ
    // between seeds.
    std::srand(seed);
    const std::vector<FileEntry> list = scan_directory("./roms/", kFileCartridge);
    // This stops the test on a mismatch, because the lines below index the list up to entry 4.
    ASSERT_EQ(names(list), expected) << "seed " << seed;
    // Entries 0 to 3 are directories, with ".." flagged as one too, and entry 4 is the first file.
    EXPECT_TRUE(list[0].directory);
    EXPECT_TRUE(list[3].directory);
    EXPECT_FALSE(list[4].directory);
  }
}

// The home directory is "./": its list has no way up, while a directory below it shows ".." even
// when nothing else is in it.
TEST_F(Listing, DotDotOnlyOutsideHome) {
  makeDir("roms");
  touch("game.bin");
  EXPECT_EQ(names(scan_directory("./", kFileCartridge)),
            (std::vector<std::string>{"roms/", "game.bin"}));
  EXPECT_EQ(names(scan_directory("./roms/", kFileCartridge)), std::vector<std::string>{".."});
  // A directory that cannot be read lists nothing else.
  EXPECT_EQ(names(scan_directory("./missing/", kFileCartridge)), std::vector<std::string>{".."});
}

TEST_F(Listing, ArchivesAppearInEveryRequesterButKeyboardAndJoystick) {
  for (const char* file : {"pack.ZIP", "game.bin", "keys.kbd", "stick.joy", "codes.cht", "s.set"})
    touch(std::string("d/") + file);
  const std::pair<int, std::vector<std::string>> cases[] = {
      {kFileCartridge, {"..", "game.bin", "pack.ZIP"}},
      {kFileKeyboard, {"..", "keys.kbd"}},
      {kFileJoystick, {"..", "stick.joy"}},
      {kFileCheats, {"..", "codes.cht", "pack.ZIP"}},
      {kFileSettings, {"..", "pack.ZIP", "s.set"}},
  };
  for (const auto& [kind, expected] : cases)
    EXPECT_EQ(names(scan_directory("./d/", kind)), expected) << "kind " << kind;
}

// Only listed entries count towards the limit: names beginning with '.' and files of other
// kinds are passed over; ".." takes one place.
TEST_F(Listing, KeepsTheFirst2048EntriesInDirectoryOrder) {
  char name[32];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(name, sizeof name, "roms/g%04d.bin", i);
    touch(name);
  }
  // These 100 files must not use up places: if they counted, fewer than 2047 cartridges would be
  // kept beside "..".
  for (int i = 0; i < 50; ++i) {
    std::snprintf(name, sizeof name, "roms/.h%02d.bin", i);
    touch(name);
    std::snprintf(name, sizeof name, "roms/n%02d.txt", i);
    touch(name);
  }
  // Starting with ".." leaves room for 2047 files under the limit of 2048.
  std::set<std::string> expected = {".."};
  // The order of readdir is up to the file system, so the expected names come from a walk of the
  // same, unchanged directory instead of from the file numbers.
  DIR* dir = opendir("./roms/");
  ASSERT_NE(dir, nullptr);
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.' && file_kind_of(entry->d_name) == kFileCartridge &&
        expected.size() < kMaxFileEntries)
      expected.insert(entry->d_name);
  closedir(dir);

  const std::vector<FileEntry> list = scan_directory("./roms/", kFileCartridge);
  ASSERT_EQ(list.size(), 2048u);
  EXPECT_EQ(list[0].name, "..");
  const std::vector<std::string> listed = names(list);
  // With the list's size already known to be 2048, equality with a set of 2048 names also rules
  // out duplicates.
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
  // ".." is held at the top apart from the sorting, so the check starts at the entry after it.
  EXPECT_TRUE(std::is_sorted(list.begin() + 1, list.end(), file_entry_before));
}

// Order and repeats are lost in the set, so a test that has to rule out repeats must look at the
// size of the list as well.
std::set<std::string> recordNames(const std::vector<NameRecord>& list) {
  std::set<std::string> out;
  for (const NameRecord& record : list)
    out.insert(record.name);
  return out;
}

TEST_F(Listing, CommentNamesAreTxtFilesOncePerName) {
  for (const char* file :
       {"Pitfall.txt", "PITFALL.TXT", "River Raid.Txt", ".hidden.txt", "notes.doc", "noext"})
    touch(std::string("txt/") + file, "x");
  // A directory is no comment file, even when its name ends in .txt.
  makeDir("txt/folder.txt");
  const std::vector<NameRecord> list = list_comment_names();
  ASSERT_EQ(list.size(), 2u);
  for (const NameRecord& record : list)
    EXPECT_TRUE(record.file == record.name + ".txt" || record.file == record.name + ".TXT" ||
                record.file == record.name + ".Txt")
        << record.file;
  // Pitfall.txt and PITFALL.TXT count as one name and either spelling may be the one kept, so the
  // names are compared in lower case.
  std::set<std::string> folded;
  for (const NameRecord& record : list) {
    std::string name = record.name;
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    folded.insert(name);
  }
  EXPECT_EQ(folded, (std::set<std::string>{"pitfall", "river raid"}));
}

// River_Raid keeps its inner underscore because only the last one ends the name. sav__1.png gives
// an empty name, while sav_x.png and sav_.png have no second underscore and give no record.
TEST_F(Listing, ThumbnailNamesAreTheGameBetweenSavAndTheLastUnderscore) {
  for (const char* file :
       {"sav_Pitfall_0.png", "sav_Pitfall_3.png", "SAV_River_Raid_2.PNG", "sav__1.png", "sav_x.png",
        "sav_.png", "shot_1.png", "sav_Combat_1.sta", ".sav_Hidden_1.png"})
    touch(std::string("save/") + file, "x");
  const std::vector<NameRecord> list = list_thumbnail_names();
  EXPECT_EQ(recordNames(list), (std::set<std::string>{"Pitfall", "River_Raid", ""}));
  for (const NameRecord& record : list)
    if (record.name == "River_Raid") {
      EXPECT_EQ(record.file, "SAV_River_Raid_2.PNG");
    }
}

// The line ends before the carriage return as well as the newline, and 80 characters are cut to
// 59. A missing file gives the same empty line as an empty one.
TEST_F(Listing, CommentLineIsTheFirstLineCut) {
  const std::string longLine(80, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"A great game\r\nsecond line\n", "A great game"},
      {"no end of line", "no end of line"},
      {longLine + "\n", std::string(59, 'x')},
      {"", ""},
  };
  for (const auto& [text, line] : cases) {
    touch("txt/game.txt", text);
    EXPECT_EQ(comment_line("game.txt"), line) << text;
  }
  EXPECT_EQ(comment_line("missing.txt"), "");
}

// 47 letters frame to 49 characters and stay so. 48 frame to 50 and get one more space, which
// makes 51. 59 frame to 61, of which the first 50 are kept and a space is put last.
TEST(CommentFrame, FramedAndCutTo51WithASpaceLast) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "  "},
      {"hello", " hello "},
      {std::string(47, 'a'), " " + std::string(47, 'a') + " "},
      {std::string(48, 'a'), " " + std::string(48, 'a') + "  "},
      {std::string(59, 'a'), " " + std::string(49, 'a') + " "},
  };
  for (const auto& [line, framed] : cases)
    EXPECT_EQ(framed_comment(line), framed) << line.size();
}

} // namespace
