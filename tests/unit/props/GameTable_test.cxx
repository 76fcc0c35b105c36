/*
 * Checks the built-in game table first as a data structure, then through PropertiesSet look-ups.
 * The table is a binary search tree stored in an array: the children of row r are rows 2r + 1 and
 * 2r + 2, and smaller digests lie to the left. The look-up tests compare its records with the list
 * in games.tsv and with literal values, then add user records and the "tiadefaults" setting to see
 * which value wins. Their fixture builds a new hub, settings and set for each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Props.hxx"
#include "PropsSet.hxx"
#include "PropsTable.hxx"
#include "SettingsPSP.hxx"
#include "shared/TestDevices.hxx"

namespace {

// The digest expected in row 0. It is also the first record of TellingRows, which tries a look-up
// that ends at the root.
const std::string kRoot = "7f6533386644c7d6358f871666c86e79";

// An empty digest marks a row without a record, and both tree walks below stop there.
bool occupied(uInt32 row) {
  return kGameTable[row][Properties::Cartridge_MD5][0] != '\0';
}

// Changes only the letters a to z, whatever the locale; other bytes stay as they are.
std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// Empty fields are kept, trailing ones included: "a\t\tb" gives "a", "" and "b", and a line with
// 20 tabs gives 21 fields. This keeps a field's index equal to its property key.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line)
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  return fields;
}

std::vector<std::vector<std::string>> readGameList() {
  std::ifstream in(std::string(TIABOX_SOURCE_DIR) + "/data/gamedb/games.tsv");
  std::vector<std::vector<std::string>> records;
  std::string line;
  // The first line holds the column names and is dropped. If the file cannot be opened the list
  // stays empty, which the caller's size check reports.
  std::getline(in, line);
  while (std::getline(in, line))
    records.push_back(splitTabs(line));
  return records;
}

void inOrder(uInt32 row, std::vector<std::string>& digests) {
  // The bound is tested first because occupied indexes the table with row; the children of the
  // bottom level, from row 4095 on, lie outside it.
  if (row >= kGameTableRows || !occupied(row)) return;
  inOrder(2 * row + 1, digests);
  digests.push_back(kGameTable[row][Properties::Cartridge_MD5]);
  inOrder(2 * row + 2, digests);
}

// Capitals are refused because digests are compared byte by byte, where 'A' and 'a' differ in both
// order and equality.
bool isDigest(const std::string& text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(GameTable, Structure) {
  EXPECT_EQ(kGameTableRows, 4095u);
  EXPECT_EQ(kGameTable[0][Properties::Cartridge_MD5], kRoot);
  uInt32 count = 0;
  for (uInt32 row = 0; row < kGameTableRows; ++row) {
    SCOPED_TRACE(row);
    // Ten full levels hold 2^10 - 1 = 1023 rows.
    if (row < 1023) {
      EXPECT_TRUE(occupied(row)) << "levels 0 to 9 are full";
    }
    if (!occupied(row)) {
      // A row without a digest must be blank in every other field as well.
      for (uInt32 key = 0; key < Properties::LastPropType; ++key)
        EXPECT_STREQ(kGameTable[row][key], "");
      continue;
    }
    ++count;
    EXPECT_TRUE(isDigest(kGameTable[row][Properties::Cartridge_MD5]));
    EXPECT_STRNE(kGameTable[row][Properties::Cartridge_Name], "");
    // The parent of row 5 is (5 - 1) / 2 = 2, and so is that of row 6. As this is checked for each
    // record, an unbroken chain of records leads from any of them up to the root.
    if (row > 0) {
      EXPECT_TRUE(occupied((row - 1) / 2)) << "every record is reachable";
    }
  }
  EXPECT_EQ(count, 2699u);

  std::vector<std::string> digests;
  inOrder(0, digests);
  // The walk from the root must meet as many records as the scan over all rows counted.
  ASSERT_EQ(digests.size(), 2699u);
  // Strict order also rules out a digest stored twice.
  for (size_t i = 1; i < digests.size(); ++i)
    EXPECT_LT(digests[i - 1], digests[i]) << "in-order walk ascends strictly";
}

// The search walk, counting comparisons; every stored digest is found within 12.
TEST(GameTable, EveryDigestFoundWithinTwelveComparisons) {
  for (uInt32 target = 0; target < kGameTableRows; ++target) {
    if (!occupied(target)) continue;
    const std::string digest = kGameTable[target][Properties::Cartridge_MD5];
    uInt32 row = 0, comparisons = 0;
    // Leaving through this condition means the digest was not found; row then points at an empty
    // row or past the table, and the comparison with target fails.
    while (row < kGameTableRows && occupied(row)) {
      ++comparisons;
      const int order = digest.compare(kGameTable[row][Properties::Cartridge_MD5]);
      if (order == 0) break;
      row = 2 * row + (order < 0 ? 1 : 2);
    }
    EXPECT_EQ(row, target) << digest;
    // The 4095 rows form twelve levels, as 2^12 - 1 = 4095, and each comparison goes one level
    // down.
    EXPECT_LE(comparisons, 12u) << digest;
  }
}

class GameDatabase : public ::testing::Test {
protected:
  // The hub must be declared before the other two members, since both are constructed from it and
  // members are built in order of declaration.
  GameDatabase() : settings(hub), set(&hub) { hub.attach(&set); }

  // Each call fills a new Properties, so no value from an earlier look-up can show up in the
  // result.
  Properties lookUp(const std::string& md5) const {
    Properties props;
    set.lookupByDigest(md5, props);
    return props;
  }

  QuietHub hub;
  SettingsPSP settings;
  PropertiesSet set;
};

TEST_F(GameDatabase, EveryListedRecordIsFound) {
  const auto records = readGameList();
  ASSERT_EQ(records.size(), 2699u);
  for (const auto& fields : records) {
    // The loop below indexes fields by property key, so a line of another length has to stop the
    // test here.
    ASSERT_EQ(fields.size(), size_t(Properties::LastPropType));
    const Properties props = lookUp(fields[0]);
    for (uInt32 key = 0; key < Properties::LastPropType; ++key) {
      // An empty field in the list stands for the property's default, and keys that are kept in
      // capitals are compared in capitals; other text must come back unchanged.
      const std::string expected = fields[key].empty()               ? Properties::defaultValue(key)
                                   : Properties::isUpperCaseKey(key) ? upper(fields[key])
                                                                     : fields[key];
      EXPECT_EQ(props.get(key), expected) << fields[0] << " " << Properties::keyName(key);
    }
  }
}

using Values = std::vector<std::pair<Properties::PropertyType, const char*>>;

// The record must hold exactly these values and the defaults everywhere else.
void expectRecord(const Properties& props, const Values& values) {
  for (uInt32 key = 0; key < Properties::LastPropType; ++key) {
    std::string expected = Properties::defaultValue(key);
    for (const auto& value : values)
      if (value.first == key) expected = value.second;
    EXPECT_EQ(props.get(key), expected) << Properties::keyName(key);
  }
}

TEST_F(GameDatabase, TellingRows) {
  using P = Properties;
  // Only values that differ from the defaults are listed. The third record names no display value,
  // for instance, so all its display properties must read as defaults.
  const struct {
    const char* md5;
    Values values;
  } rows[] = {
      {"7f6533386644c7d6358f871666c86e79",
       {{P::Cartridge_Manufacturer, "CommaVid"},
        {P::Cartridge_ModelNo, "CM-008"},
        {P::Cartridge_Name, "Cakewalk (CommaVid)"},
        {P::Cartridge_Rarity, "Extremely Rare"},
        {P::Display_YStart, "27"}}},
      {"6d842c96d5a01967be9680080dd5be54",
       {{P::Cartridge_Manufacturer, "Activision"},
        {P::Cartridge_ModelNo, "AB-035-04"},
        {P::Cartridge_Name, "Pitfall II - Lost Caverns (1984) (Activision) [b3]"},
        {P::Cartridge_Rarity, "Rare"},
        {P::Cartridge_Type, "DPC"},
        {P::Display_XStart, "8"},
        {P::Display_Width, "152"},
        {P::Display_YStart, "41"},
        {P::Display_Height, "192"}}},
      {"9947f1ebabb56fd075a96c6d37351efa",
       {{P::Cartridge_Manufacturer, "CBS Electronics"},
        {P::Cartridge_ModelNo, "4L-2737"},
        {P::Cartridge_Name, "Omega Race (1983) (CBS Electronics)"},
        {P::Cartridge_Note, "Set right difficulty to 'A' for Booster-Grip in both ports"},
        {P::Cartridge_Rarity, "Uncommon"},
        {P::Cartridge_Type, "FASC"},
        {P::Console_RightDifficulty, "A"},
        {P::Controller_Left, "BOOSTER-GRIP"},
        {P::Controller_Right, "BOOSTER-GRIP"}}},
      {"386ff28ac5e254ba1b1bac6916bcc93a",
       {{P::Cartridge_Manufacturer, "Starpath"},
        {P::Cartridge_ModelNo, "AR-4300"},
        {P::Cartridge_Name, "Fireball (1982) (Starpath)"},
        {P::Cartridge_Note, "Uses the Paddle Controllers"},
        {P::Cartridge_Rarity, "Rare"},
        {P::Cartridge_Type, "AR"},
        {P::Controller_Left, "PADDLES"},
        {P::Controller_Right, "PADDLES"},
        {P::Display_XStart, "8"},
        {P::Display_Width, "136"},
        {P::Display_YStart, "32"},
        {P::Display_Height, "200"}}},
      {"cddabfd68363a76cd30bee4e8094c646",
       {{P::Cartridge_Manufacturer, "CommaVid"},
        {P::Cartridge_Name, "Magicard (CommaVid)"},
        {P::Cartridge_Type, "CV"},
        {P::Controller_Left, "KEYBOARD"},
        {P::Display_YStart, "25"}}},
      {"4f618c2429138e0280969193ed6c107e",
       {{P::Cartridge_Manufacturer, "Activision"},
        {P::Cartridge_ModelNo, "AZ-028"},
        {P::Cartridge_Name, "Robot Tank (1983) (Activision) [!]"},
        {P::Cartridge_Rarity, "Rare"},
        {P::Cartridge_Type, "FE"},
        {P::Display_XStart, "8"},
        {P::Display_Width, "152"},
        {P::Display_YStart, "41"},
        {P::Display_Height, "196"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.md5);
    Values values = row.values;
    // The result carries its own digest, which is not a default and so has to be among the
    // expected values.
    values.push_back({P::Cartridge_MD5, row.md5});
    expectRecord(lookUp(row.md5), values);
  }
}

// Digests no source knows, among them near misses of a known one: the defaults.
TEST_F(GameDatabase, UnknownDigestsGiveDefaults) {
  const char* const unknown[] = {
      "00000000000000000000000000000000",
      "ffffffffffffffffffffffffffffffff",
      "4F618C2429138E0280969193ED6C107E",  // upper case matches nothing
      "4f618c2429138e0280969193ed6c107",   // one digit short
      "4f618c2429138e0280969193ed6c107e0", // one digit too many
      "",
  };
  for (const char* md5 : unknown) {
    SCOPED_TRACE(md5);
    const Properties props = lookUp(md5);
    // With no values given, even Cartridge_MD5 must be the default: the digest asked for is not
    // copied into the result.
    expectRecord(props, {});
    // expectRecord takes its defaults from Properties itself, so these two literals are what would
    // catch a changed default.
    EXPECT_EQ(props.get(Properties::Cartridge_Name), "Untitled");
    EXPECT_EQ(props.get(Properties::Cartridge_Type), "AUTO-DETECT");
  }
}

// The two records are merged field by field. The start line is 32 from the table, not the user's
// 40, while the swapped ports, which the table leaves unset, come from the user and read "YES" in
// capitals.
TEST_F(GameDatabase, BuiltInValuesWinOverUserRecord) {
  Properties user;
  user.set(Properties::Cartridge_MD5, "386ff28ac5e254ba1b1bac6916bcc93a");
  user.set(Properties::Cartridge_Name, "My Fireball");
  user.set(Properties::Display_YStart, "40");
  user.set(Properties::Console_SwapPorts, "Yes");
  set.addRecord(user, true);
  const Properties props = lookUp("386ff28ac5e254ba1b1bac6916bcc93a");
  EXPECT_EQ(props.get(Properties::Display_YStart), "32");
  EXPECT_EQ(props.get(Properties::Cartridge_Name), "Fireball (1982) (Starpath)");
  EXPECT_EQ(props.get(Properties::Console_SwapPorts), "YES");
  EXPECT_EQ(props.get(Properties::Controller_Left), "PADDLES");
}

// With the setting on, the record's 8, 152, 41 and 196 give way to 0, 160, 34 and 210, while its
// cartridge type stays.
TEST_F(GameDatabase, TiaDefaultsRestoreDisplayArea) {
  settings.setBool("tiadefaults", true);
  const Properties props = lookUp("4f618c2429138e0280969193ed6c107e");
  EXPECT_EQ(props.get(Properties::Display_XStart), "0");
  EXPECT_EQ(props.get(Properties::Display_Width), "160");
  EXPECT_EQ(props.get(Properties::Display_YStart), "34");
  EXPECT_EQ(props.get(Properties::Display_Height), "210");
  EXPECT_EQ(props.get(Properties::Cartridge_Type), "FE");

  // The same set must follow the change, so the setting has to be read at each look-up and not
  // once at the start.
  settings.setString("tiadefaults", "false");
  EXPECT_EQ(lookUp("4f618c2429138e0280969193ed6c107e").get(Properties::Display_Height), "196");
}

// The last digest ends in a capital A, so asking for it with a small one must find nothing.
// Controller names given in small letters come back in capitals.
TEST_F(GameDatabase, UserRecordsAddReplaceAndMatchExactly) {
  const char* const digests[] = {
      "50000000000000000000000000000000", "30000000000000000000000000000000",
      "70000000000000000000000000000000", "3000000000000000000000000000000A"};
  for (const char* md5 : digests) {
    Properties record;
    record.set(Properties::Cartridge_MD5, md5);
    record.set(Properties::Cartridge_Name, std::string("Game ") + md5);
    record.set(Properties::Controller_Left, "driving");
    set.addRecord(record, true);
  }
  EXPECT_EQ(set.size(), 4u);
  for (const char* md5 : digests) {
    const Properties props = lookUp(md5);
    EXPECT_EQ(props.get(Properties::Cartridge_Name), std::string("Game ") + md5);
    EXPECT_EQ(props.get(Properties::Controller_Left), "DRIVING");
  }
  EXPECT_EQ(lookUp("3000000000000000000000000000000a").get(Properties::Cartridge_Name), "Untitled");

  Properties replacement;
  replacement.set(Properties::Cartridge_MD5, digests[1]);
  replacement.set(Properties::Cartridge_Name, "Replaced");
  // A record with a known digest replaces the old one whole: the size stays 4, and the controller
  // falls back to JOYSTICK instead of keeping DRIVING.
  set.addRecord(replacement, false);
  EXPECT_EQ(set.size(), 4u);
  const Properties props = lookUp(digests[1]);
  EXPECT_EQ(props.get(Properties::Cartridge_Name), "Replaced");
  EXPECT_EQ(props.get(Properties::Controller_Left), "JOYSTICK");
}

// Without a hub (or without settings on it) "tiadefaults" reads as off.
TEST(GameDatabaseAlone, LooksUpWithoutSettings) {
  PropertiesSet alone(nullptr);
  Properties props;
  alone.lookupByDigest("4f618c2429138e0280969193ed6c107e", props);
  // With "tiadefaults" on this would be 210, and the start column below would be 0.
  EXPECT_EQ(props.get(Properties::Display_Height), "196");
  QuietHub hub;
  PropertiesSet bare(&hub);
  bare.lookupByDigest("4f618c2429138e0280969193ed6c107e", props);
  EXPECT_EQ(props.get(Properties::Display_XStart), "8");
}

} // namespace
