/*
 * Checks that the key map survives being saved as NAME=number lines and loaded back, and how the
 * loader treats odd lines and missing files. Loading tests write a file into a scratch directory,
 * load it into the global key_map and compare the entries that differ from the defaults; saving
 * tests compare the file's bytes, its mode and what else is in the directory. Both calls return 0
 * on success and 1 on failure. The map is global, so tests reset it wherever old entries could
 * pass for loaded ones.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "KeysFixture.hxx"
#include "shared/SaveFolder.hxx"

namespace {

using KbdFile = KeysTest;

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t mode_of(const std::string& path) {
  // Zeroed so that a file that does not exist gives mode 0. The mask below drops the file type and
  // keeps the permission bits.
  struct stat status = {};
  stat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// Three sets of 17 keys, unprefixed, L_ and R_. Written out instead of built from kDefaultKeyMap,
// so a change to a default, a name or the order fails the comparison.
constexpr const char* kDefaultFile =
    "UP=16\nRIGHT=19\nDOWN=17\nLEFT=18\nY=10\nB=9\nX=15\nA=7\nSELECT=-1\nSTART=-1\n"
    "LTRIGGER=-2\nRTRIGGER=-3\nJOY_FIRE=15\nJOY_UP=11\nJOY_RIGHT=14\nJOY_DOWN=12\nJOY_LEFT=13\n"
    "L_UP=16\nL_RIGHT=19\nL_DOWN=17\nL_LEFT=39\nL_Y=32\nL_B=31\nL_X=33\nL_A=29\nL_SELECT=-1\n"
    "L_START=-1\nL_LTRIGGER=-2\nL_RTRIGGER=-3\nL_JOY_FIRE=15\nL_JOY_UP=11\nL_JOY_RIGHT=14\n"
    "L_JOY_DOWN=12\nL_JOY_LEFT=39\n"
    "R_UP=16\nR_RIGHT=36\nR_DOWN=17\nR_LEFT=37\nR_Y=10\nR_B=9\nR_X=35\nR_A=8\nR_SELECT=-1\n"
    "R_START=-1\nR_LTRIGGER=-2\nR_RTRIGGER=-3\nR_JOY_FIRE=15\nR_JOY_UP=11\nR_JOY_RIGHT=14\n"
    "R_JOY_DOWN=12\nR_JOY_LEFT=13\n";

TEST_F(KbdFile, DefaultsAreWrittenInKeyOrderStandardLeftRight) {
  ScratchDir dir;
  ASSERT_EQ(save_kbd_file(dir.file("default.kbd").c_str()), 0);
  EXPECT_EQ(read_file(dir.file("default.kbd")), kDefaultFile);
  // A new file gets 0666 less the umask's bits: 0644 under a umask of 022.
  EXPECT_EQ(
      mode_of(dir.file("default.kbd")), 0666 & ~[] {
        // The umask can be read only by setting it, so it is put back at once.
        const mode_t mask = umask(0);
        umask(mask);
        return mask;
      }());
}

TEST_F(KbdFile, WrittenMapReadsBackByteForByte) {
  ScratchDir dir;
  key_map.ids[kSetStandard][kKeyA] = 99;
  key_map.ids[kSetLeft][kKeyJoyFire] = kIdShiftRight;
  // Numbers are stored as they are: -40 must come back as -40.
  key_map.ids[kSetRight][kKeyJoyLeft] = -40;
  const KeyMap written = key_map;
  ASSERT_EQ(save_kbd_file(dir.file("a.kbd").c_str()), 0);
  // Puts the defaults back, so the three changes can only come from the file.
  reset_key_map();
  ASSERT_EQ(load_kbd_file(dir.file("a.kbd").c_str()), 0);
  EXPECT_EQ(changes_from_defaults(),
            (std::vector<std::string>{"A=99", "L_JOY_FIRE=-3", "R_JOY_LEFT=-40"}));
  for (int set = 0; set < kSetCount; ++set)
    for (int key = 0; key < kKeyCount; ++key)
      EXPECT_EQ(key_map.ids[set][key], written.ids[set][key]);
  ASSERT_EQ(save_kbd_file(dir.file("b.kbd").c_str()), 0);
  EXPECT_EQ(read_file(dir.file("b.kbd")), read_file(dir.file("a.kbd")));
}

TEST_F(KbdFile, LineRules) {
  struct Case {
    const char* what;
    std::string text;
    // In key order, not in the order of the lines: B comes before A in the map, so "A=5" then
    // "B=6" is listed as B=6, A=5. In that row X=1 is lost, as it follows a CR on the same line.
    // "UP==6" gives 0 because the value read is "=6". In the last row "A=3" and 508 blanks fill
    // 511 characters, so "Y=4" is read as a line of its own.
    std::vector<std::string> changes;
  } cases[] = {
      {"names are case-blind", "up=3\nl_joy_fire=7\nR_x=-3", {"UP=3", "L_JOY_FIRE=7", "R_X=-3"}},
      {"the last line wins", "UP=5\nUP=6\n", {"UP=6"}},
      {"comments are skipped", "#UP=5\n", {}},
      {"lines without '=' are skipped", "UP 5\nX\n\n", {}},
      {"unknown names are ignored", "NOPE=5\nX_UP=4\n=3\nUP=9\n", {"UP=9"}},
      {"CR ends a line", "A=5\r\nB=6\rX=1\n", {"B=6", "A=5"}},
      {"values as strtol reads them",
       "UP=abc\nDOWN=12junk\nX= -7\nA=99\n",
       {"UP=0", "DOWN=12", "X=-7", "A=99"}},
      {"a name stops at the first '='", "UP=4=5\nUP==6\n", {"UP=0"}},
      {"a line is read 511 characters at a time",
       "A=3" + std::string(508, ' ') + "Y=4\n",
       {"Y=4", "A=3"}},
  };
  ScratchDir dir;
  const std::string path = dir.file("rules.kbd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_key_map();
    write_file(path, c.text);
    ASSERT_EQ(load_kbd_file(path.c_str()), 0);
    EXPECT_EQ(changes_from_defaults(), c.changes);
  }
}

TEST_F(KbdFile, MissingFileChangesNothing) {
  ScratchDir dir;
  // Differs from the default 31, so a failed load that reset the map would show.
  key_map.ids[kSetLeft][kKeyB] = 3;
  EXPECT_EQ(load_kbd_file(dir.file("missing.kbd").c_str()), 1);
  EXPECT_EQ(changes_from_defaults(), std::vector<std::string>{"L_B=3"});
}

TEST_F(KbdFile, ReadingClearsTheShiftKeys) {
  ScratchDir dir;
  write_file(dir.file("empty.kbd"), "");
  struct Case {
    std::string path;
    int result;
  } cases[] = {{dir.file("empty.kbd"), 0}, {dir.file("missing.kbd"), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The trigger is never released, so only the load can end the shift, whether it finds the file
    // or not.
    handle_key(kKeyLTrigger, true);
    EXPECT_EQ(load_kbd_file(c.path.c_str()), c.result);
    // Still shifted, X would send the left set's C_SAVE.
    handle_key(kKeyX, true);
    EXPECT_EQ(event(kIdJ0Fire), 1);
    // X is let go so that the second case presses it afresh.
    handle_key(kKeyX, false);
  }
}

TEST_F(KbdFile, SavingKeepsTheOldFilesMode) {
  ScratchDir dir;
  const std::string path = dir.file("game.kbd");
  write_file(path, "old");
  // Set with chmod because the umask would affect the mode at creation.
  chmod(path.c_str(), 0640);
  ASSERT_EQ(save_kbd_file(path.c_str()), 0);
  EXPECT_EQ(mode_of(path), 0640u);
  EXPECT_EQ(read_file(path), kDefaultFile);
  // The save must not leave a second file beside the target.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"game.kbd"});
}

TEST_F(KbdFile, FailedSaveLeavesNothingBehind) {
  ScratchDir dir;
  EXPECT_EQ(save_kbd_file(dir.file("no/such/folder.kbd").c_str()), 1);
  // Also shows that the save does not create the missing folders.
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(KbdFile, SaveRefusesATargetWeCannotWrite) {
  SaveFolder dir;
  dir.write("locked.kbd", "old", 0444);
  // Permission bits do not stop root, so the save runs as an ordinary user; a negative result
  // means that was not possible.
  const int refused =
      runUnprivileged([&] { return save_kbd_file(dir.file("locked.kbd").c_str()) == 1; });
  if (refused < 0) GTEST_SKIP() << "cannot run as a user whom permissions bind";
  EXPECT_EQ(refused, 1);
  // Replacing a file by rename needs write permission on its folder only, so the old contents are
  // checked as well as the result.
  EXPECT_EQ(dir.read("locked.kbd"), "old");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"locked.kbd"});
}

} // namespace
