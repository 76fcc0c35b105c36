/*
 * Checks how PropertiesSet reads a tab-separated user file whose header line names the columns. A
 * test writes such a file, loads it while capturing stderr, and then looks records up by MD5
 * digest to see which values arrived. A bad line costs that line and an error message, while a
 * file that cannot be used at all makes load return false and leaves the set empty. The last test
 * follows the marks that tell given values from defaults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Props.hxx"
#include "PropsSet.hxx"
#include "shared/TempPath.hxx"

namespace {

// Writes the text under a temporary path and returns that path; the caller removes the file.
std::string writeTemp(const std::string& name, const std::string& text) {
  const std::string path = tempPath(name);
  // Binary mode keeps the bytes as given, line endings included. The unnamed stream closes at the
  // end of the statement, so the file is complete before anyone loads it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Starts from a record of defaults, so a digest the set lacks comes back as defaults, with the
// name "Untitled".
Properties lookUp(const PropertiesSet& set, const std::string& md5) {
  Properties props;
  set.lookupByDigest(md5, props);
  return props;
}

// Columns in any order, an unknown column ignored; bad lines are reported by number and
// skipped, the good lines around them kept.
TEST(UserFile, LoadsGoodLinesAndSkipsBadOnes) {
  const std::string path =
      writeTemp("user.tsv", "Cartridge.Name\tColour\tCartridge.MD5\tController.Left\n"
                            "First\tred\t11111111111111111111111111111111\tpaddles\n"
                            "Short line\t22222222222222222222222222222222\n"
                            "Bad digest\tblue\t2222222222222222222222222222222Z\t\n"
                            "\n"
                            "Too\tmany\t33333333333333333333333333333333\tx\ty\n"
                            "Windows\tgreen\t44444444444444444444444444444444\t\r\n"
                            "\tgrey\t55555555555555555555555555555555\tkeyboard");
  PropertiesSet set(nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(set.load(path, false));
  const std::string messages = ::testing::internal::GetCapturedStderr();
  for (const char* line : {" line 3:", " line 4:", " line 6:"})
    EXPECT_NE(messages.find(std::string("ERROR: ") + path + line), std::string::npos) << messages;
  for (const char* line : {" line 2:", " line 5:", " line 7:", " line 8:"})
    EXPECT_EQ(messages.find(line), std::string::npos) << messages;

  EXPECT_EQ(set.size(), 3u);
  const Properties first = lookUp(set, "11111111111111111111111111111111");
  EXPECT_EQ(first.get(Properties::Cartridge_Name), "First");
  EXPECT_EQ(first.get(Properties::Controller_Left), "PADDLES");
  const Properties windows = lookUp(set, "44444444444444444444444444444444");
  EXPECT_EQ(windows.get(Properties::Cartridge_Name), "Windows");
  // The last field holds nothing but the carriage return, which must be dropped for the field to
  // count as empty and leave the default.
  EXPECT_EQ(windows.get(Properties::Controller_Left), "JOYSTICK");
  const Properties unnamed = lookUp(set, "55555555555555555555555555555555");
  EXPECT_EQ(unnamed.get(Properties::Cartridge_Name), "Untitled");
  EXPECT_EQ(unnamed.get(Properties::Controller_Left), "KEYBOARD");
  // The line with too many fields must not be stored in part: its name would have been "Too".
  EXPECT_EQ(lookUp(set, "33333333333333333333333333333333").get(Properties::Cartridge_Name),
            "Untitled");
  std::remove(path.c_str());
}

TEST(UserFile, RefusedFiles) {
  const struct {
    const char* content; // null: no such file
    bool message;
  } cases[] = {
      {nullptr, true},
      {"", true},
      {"Cartridge.Name\tCartridge.Type\nGame\tF8\n", true},
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", true},
  };
  for (const auto& c : cases) {
    const std::string path = tempPath("refused.tsv");
    // Clears the path first, so the null case really meets a missing file.
    std::remove(path.c_str());
    if (c.content != nullptr) writeTemp("refused.tsv", c.content);
    PropertiesSet set(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(set.load(path, true));
    const std::string messages = ::testing::internal::GetCapturedStderr();
    // rfind from position 0 can match only at the very start, so the output must begin with the
    // error.
    EXPECT_EQ(messages.rfind("ERROR: ", 0), 0u) << messages;
    EXPECT_EQ(set.size(), 0u);
    std::remove(path.c_str());
  }
  PropertiesSet set(nullptr);
  ::testing::internal::CaptureStderr();
  // An empty path also fails, but without a message, unlike a named file that is missing.
  EXPECT_FALSE(set.load("", true));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// The built-in list itself is a valid user file.
TEST(UserFile, ReadsTheGameListLayout) {
  PropertiesSet set(nullptr);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(set.load(std::string(TIABOX_SOURCE_DIR) + "/data/gamedb/games.tsv", false));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Pins the number of records in the list; adding or removing a game there means changing it
  // here.
  EXPECT_EQ(set.size(), 2699u);
}

} // namespace

namespace {

// A record tells the keys its source gave from those left at their defaults, even where the value
// is the default one: an empty field or a missing column gives nothing.
TEST(UserFile, RecordsKnowWhichKeysTheFileGave) {
  // The first record gives ntsc, which equals the default once in capitals, and leaves the height
  // empty. The second does the reverse. Neither has a phosphor column.
  const std::string path = writeTemp("given.tsv", "Cartridge.MD5\tDisplay.Format\tDisplay.Height\n"
                                                  "11111111111111111111111111111111\tntsc\t\n"
                                                  "22222222222222222222222222222222\t\t250\n");
  PropertiesSet set(nullptr);
  ASSERT_TRUE(set.load(path, false));
  const struct Case {
    const char* md5;
    bool format, height, phosphor;
  } cases[] = {{"11111111111111111111111111111111", true, false, false},
               {"22222222222222222222222222222222", false, true, false},
               {"33333333333333333333333333333333", false, false, false}};
  for (const Case& c : cases) {
    const Properties props = lookUp(set, c.md5);
    EXPECT_EQ(props.isSet(Properties::Display_Format), c.format) << c.md5;
    EXPECT_EQ(props.isSet(Properties::Display_Height), c.height) << c.md5;
    EXPECT_EQ(props.isSet(Properties::Display_Phosphor), c.phosphor) << c.md5;
  }
  Properties props = lookUp(set, "11111111111111111111111111111111");
  // A reset must clear the marks as well as the values, or the format would still pass for given.
  props.resetToDefaults();
  EXPECT_FALSE(props.isSet(Properties::Display_Format));
  // LastPropType is no key, so the query must answer false rather than look past the last mark.
  EXPECT_FALSE(props.isSet(Properties::LastPropType));
}

} // namespace
