/*
 * Checks Properties, a record of string values under numeric keys. A table lists each key with its
 * name, default and case rule, and the first two tests compare the class with it row by row and as
 * a bit mask. The others try stored text, keys and names out of range or unknown, and copying
 * followed by a reset. Each test builds its own records, so none depends on the order in which
 * they run.
 */
#include <gtest/gtest.h>

#include <string>

#include "Props.hxx"

namespace {

struct KeyRow {
  uInt32 key;
  const char* name;
  const char* defaultValue;
  bool upperCase;
};

// Rows stand in key order, because the first test takes the row's index as the key and then checks
// that the two agree.
const KeyRow kKeyTable[] = {
    {Properties::Cartridge_MD5, "Cartridge.MD5", "", false},
    {Properties::Cartridge_Manufacturer, "Cartridge.Manufacturer", "", false},
    {Properties::Cartridge_ModelNo, "Cartridge.ModelNo", "", false},
    {Properties::Cartridge_Name, "Cartridge.Name", "Untitled", false},
    {Properties::Cartridge_Note, "Cartridge.Note", "", false},
    {Properties::Cartridge_Rarity, "Cartridge.Rarity", "", false},
    {Properties::Cartridge_Sound, "Cartridge.Sound", "MONO", true},
    {Properties::Cartridge_Type, "Cartridge.Type", "AUTO-DETECT", true},
    {Properties::Console_LeftDifficulty, "Console.LeftDifficulty", "B", true},
    {Properties::Console_RightDifficulty, "Console.RightDifficulty", "B", true},
    {Properties::Console_TelevisionType, "Console.TelevisionType", "COLOR", true},
    {Properties::Console_SwapPorts, "Console.SwapPorts", "NO", true},
    {Properties::Controller_Left, "Controller.Left", "JOYSTICK", true},
    {Properties::Controller_Right, "Controller.Right", "JOYSTICK", true},
    {Properties::Display_Format, "Display.Format", "NTSC", true},
    {Properties::Display_XStart, "Display.XStart", "0", false},
    {Properties::Display_Width, "Display.Width", "160", false},
    {Properties::Display_YStart, "Display.YStart", "34", false},
    {Properties::Display_Height, "Display.Height", "210", false},
    {Properties::Display_Phosphor, "Display.Phosphor", "NO", true},
    {Properties::Emulation_HmoveBlanks, "Emulation.HmoveBlanks", "YES", true},
};

TEST(Properties, KeysNamesDefaultsAndCase) {
  // A key added without a row here, or a row without a key, stops the build instead of leaving a
  // key untested.
  static_assert(sizeof(kKeyTable) / sizeof(kKeyTable[0]) == Properties::LastPropType);
  Properties props;
  for (uInt32 i = 0; i < Properties::LastPropType; ++i) {
    const KeyRow& row = kKeyTable[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.key, i);
    EXPECT_STREQ(Properties::keyName(i), row.name);
    EXPECT_EQ(Properties::getPropertyType(row.name), i);
    EXPECT_EQ(props.get(i), row.defaultValue);
    // Text with both cases tells the two rules apart: a masked key returns it in capitals, another
    // key returns it as written.
    props.set(i, "Mixed case-x1");
    EXPECT_EQ(props.get(i), row.upperCase ? "MIXED CASE-X1" : "Mixed case-x1");
  }
}

TEST(Properties, UpperCaseMaskMatchesKeyTable) {
  uInt32 mask = 0;
  for (const KeyRow& row : kKeyTable)
    if (row.upperCase) mask |= 1u << row.key;
  // Keys 6 to 14 give 0x7FC0 and keys 19 and 20 give 0x180000; together that is 0x187FC0. The
  // literal pins the value, so changing a key's case rule means changing it here and in the table.
  EXPECT_EQ(mask, 0x187FC0u);
  EXPECT_EQ(Properties::kUpperCaseMask, 0x187FC0u);
}

TEST(Properties, SetUpperCasesOnlyMaskedKeys) {
  Properties props;
  props.set(Properties::Controller_Left, "paddles");
  props.set(Properties::Console_SwapPorts, "Yes");
  props.set(Properties::Cartridge_Name, "pitfall! (lower)");
  EXPECT_EQ(props.get(Properties::Controller_Left), "PADDLES");
  EXPECT_EQ(props.get(Properties::Console_SwapPorts), "YES");
  EXPECT_EQ(props.get(Properties::Cartridge_Name), "pitfall! (lower)");
  // Bytes outside a-z pass through untouched, whatever the host locale.
  props.set(Properties::Cartridge_Type, "f8\xe9z");
  EXPECT_EQ(props.get(Properties::Cartridge_Type), "F8\xe9Z");
}

TEST(Properties, KeyBounds) {
  Properties props;
  const Properties before = props;
  EXPECT_EQ(props.get(21), "");
  EXPECT_EQ(props.get(0xFFFFFFFFu), "");
  // Writes past the last key must be dropped without touching a valid one, hence the comparison
  // with the earlier copy.
  props.set(25, "x");
  props.set(Properties::LastPropType, "x");
  for (uInt32 key = 0; key < Properties::LastPropType; ++key)
    EXPECT_EQ(props.get(key), before.get(key)) << key;
  // 21 is LastPropType, the first number that is not a key. It gives an empty string rather than a
  // null pointer, which EXPECT_STREQ would tell apart.
  EXPECT_STREQ(Properties::keyName(21), "");
  EXPECT_STREQ(Properties::defaultValue(21), "");
}

TEST(Properties, NameLookupIsExact) {
  // Wrong case, a trailing space, a bare prefix, no text and a name one letter short: each must
  // give LastPropType, the not-found result.
  const char* const misses[] = {"cartridge.md5", "Cartridge.MD5 ", "Cartridge", "",
                                "Display.XStar"};
  for (const char* name : misses)
    EXPECT_EQ(Properties::getPropertyType(name), Properties::LastPropType) << name;
}

TEST(Properties, CopyAndResetToDefaults) {
  Properties props;
  // A different value per key would reveal swapped keys, and a capital V with digits reads the
  // same under either case rule.
  for (uInt32 key = 0; key < Properties::LastPropType; ++key)
    props.set(key, "V" + std::to_string(key));
  Properties copy(props);
  Properties assigned;
  assigned = props;
  // Resetting the source after copying shows that both copies hold their own values.
  props.resetToDefaults();
  for (uInt32 key = 0; key < Properties::LastPropType; ++key) {
    EXPECT_EQ(copy.get(key), "V" + std::to_string(key));
    EXPECT_EQ(assigned.get(key), "V" + std::to_string(key));
    EXPECT_EQ(props.get(key), Properties::defaultValue(key));
  }
}

} // namespace
