/*
 * Checks the settings store, which keeps text values in two ordered arrays: an internal one filled
 * with the defaults, and an external one for keys the defaults lack. setStored writes to the first
 * and setOverride to the second, and both return the position of the entry. The tests use that
 * position to see where a key lives and whether it was entered twice. SettingsPSP adds the
 * platform's values on top, so tests that count external positions depend on which of the two
 * classes they build.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Settings.hxx"
#include "SettingsPSP.hxx"
#include "shared/TestDevices.hxx"

namespace {

// Every default, in the order the constructor enters them.
const struct {
  const char* key;
  const char* value;
} kDefaults[] = {{"video", "soft"},       {"dirtyrects", "true"},
                 {"ppblend", "77"},       {"gl_filter", "nearest"},
                 {"gl_aspect", "2.0"},    {"gl_fsmax", "false"},
                 {"gl_lib", ""},          {"zoom", "2"},
                 {"fullscreen", "false"}, {"center", "true"},
                 {"grabmouse", "false"},  {"palette", "standard"},
                 {"debugheight", "0"},    {"sound", "true"},
                 {"fragsize", "512"},     {"freq", "31400"},
                 {"tiafreq", "31400"},    {"volume", "100"},
                 {"clipvol", "true"},     {"keymap", ""},
                 {"joymap", ""},          {"joyaxismap", ""},
                 {"joyhatmap", ""},       {"paddle", "0"},
                 {"sa1", "left"},         {"sa2", "right"},
                 {"joymouse", "false"},   {"p1speed", "50"},
                 {"p2speed", "50"},       {"p3speed", "50"},
                 {"p4speed", "50"},       {"pthresh", "600"},
                 {"showinfo", "false"},   {"ssdir", ""},
                 {"ssname", "romname"},   {"sssingle", "false"},
                 {"romdir", ""},          {"rombrowse", "false"},
                 {"lastrom", ""},         {"modtime", ""},
                 {"tiadefaults", "false"}};

TEST(Settings, RegistersWithTheHub) {
  QuietHub hub;
  // Construction alone must register the object; nothing else is called before the hub is asked.
  SettingsPSP settings(hub);
  ASSERT_TRUE(hub.hasSettings());
  EXPECT_EQ(&hub.settings(), &settings);
}

// Every default is internal, with its value, at its place in the order.
TEST(Settings, DefaultsInOrder) {
  QuietHub hub;
  Settings settings(hub);
  for (int pos = 0; pos < int(sizeof kDefaults / sizeof kDefaults[0]); ++pos) {
    const std::string key = kDefaults[pos].key;
    EXPECT_EQ(settings.getString(key), kDefaults[pos].value) << key;
    // Writing the default back changes no value but returns the position, which shows the order
    // without access to the array.
    EXPECT_EQ(settings.setStored(key, kDefaults[pos].value), pos) << key;
  }
  // The defaults fill positions 0 to 40, so an unknown key is appended at 41.
  EXPECT_EQ(settings.setStored("accurate", "0"), 41) << "nothing beyond the defaults";
}

// The platform's values; the two unknown keys go to the external array, in order.
TEST(Settings, PlatformOverrides) {
  QuietHub hub;
  SettingsPSP settings(hub);
  EXPECT_EQ(settings.getString("accurate"), "0");
  EXPECT_EQ(settings.getString("zoom"), "1");
  EXPECT_EQ(settings.getString("sound"), "1");
  EXPECT_EQ(settings.getString("pspoverclock"), "0");
  EXPECT_EQ(settings.getString("joymouse"), "1");
  // Position 7 is where the default stood: the platform value replaced it in place.
  EXPECT_EQ(settings.setStored("zoom", "1"), 7);
  EXPECT_EQ(settings.setOverride("accurate", "0"), 0);
  EXPECT_EQ(settings.setOverride("pspoverclock", "0"), 1);
  // An external zoom entry would have been found at 0 or 1; getting the next free position, 2,
  // proves there was none. The call itself creates that entry.
  EXPECT_EQ(settings.setOverride("zoom", "1"), 2) << "zoom stayed internal";
}

TEST(Settings, TypedReads) {
  QuietHub hub;
  SettingsPSP settings(hub);
  settings.setString("number", "12xyz");
  settings.setString("word", "abc");
  // Beyond the range of int on either side, to show that getInt stops at INT_MAX and INT_MIN.
  settings.setString("huge", "99999999999");
  settings.setString("tiny", "-99999999999");
  settings.setString("upper", "TRUE");
  settings.setString("blank", "");

  // Each key is read through the four getters. Numbers come from the leading digits, so 12xyz
  // gives 12 and abc gives 0. Only a missing key gives -1 as a float; a key with empty text gives
  // 0. A bool is true for exactly "1" or "true", so 512 and TRUE are false.
  const struct {
    const char* key;
    const char* text;
    int asInt;
    float asFloat;
    bool asBool;
  } cases[] = {
      {"fragsize", "512", 512, 512.0f, false},
      {"gl_aspect", "2.0", 2, 2.0f, false},
      {"joymouse", "1", 1, 1.0f, true},
      {"center", "true", 0, 0.0f, true},
      {"fullscreen", "false", 0, 0.0f, false},
      {"accurate", "0", 0, 0.0f, false},
      {"palette", "standard", 0, 0.0f, false},
      {"Palette", "", 0, -1.0f, false},
      {"no such key", "", 0, -1.0f, false},
      {"gl_lib", "", 0, 0.0f, false},
      {"blank", "", 0, 0.0f, false},
      {"number", "12xyz", 12, 12.0f, false},
      {"word", "abc", 0, 0.0f, false},
      {"huge", "99999999999", INT_MAX, 99999999999.0f, false},
      {"tiny", "-99999999999", INT_MIN, -99999999999.0f, false},
      {"upper", "TRUE", 0, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(settings.getString(c.key), c.text);
    EXPECT_EQ(settings.getInt(c.key), c.asInt);
    EXPECT_FLOAT_EQ(settings.getFloat(c.key), c.asFloat);
    EXPECT_EQ(settings.getBool(c.key), c.asBool);
  }
}

TEST(Settings, WritesReplaceWithoutDuplicates) {
  QuietHub hub;
  SettingsPSP settings(hub);
  settings.setString("newkey", "a");
  settings.setString("newkey", "b");
  EXPECT_EQ(settings.getString("newkey"), "b");
  // The platform's two keys hold external positions 0 and 1, so the first new key sits at 2.
  EXPECT_EQ(settings.setOverride("newkey", "b"), 2);
  EXPECT_EQ(settings.setOverride("another", "x"), 3) << "newkey was entered once";

  settings.setInt("volume", -7);
  settings.setBool("center", false);
  EXPECT_EQ(settings.getString("volume"), "-7");
  // setBool stores digits, not words: false becomes "0" although the default was written as
  // "true".
  EXPECT_EQ(settings.getString("center"), "0");
  // This appends a new external entry at 4, after newkey and another, so setInt had not made one.
  EXPECT_EQ(settings.setOverride("volume", "-7"), 4) << "volume was set internally";
}

// A hint is used only when it is in range and names the key; otherwise the key is searched.
TEST(Settings, PositionHints) {
  QuietHub hub;
  Settings settings(hub);
  const struct {
    int hint;
    // zoom is at 7. The hints are the right place, two places held by other keys (0 and 40), one
    // past the end, far past it, and a negative number. The value differs each time, so an ignored
    // write would show.
    const char* value;
  } hints[] = {{7, "3"}, {0, "4"}, {40, "5"}, {41, "6"}, {999, "7"}, {-5, "8"}};
  for (const auto& h : hints) {
    EXPECT_EQ(settings.setStored("zoom", h.value, h.hint), 7) << h.hint;
    EXPECT_EQ(settings.getString("zoom"), h.value) << h.hint;
  }
  // The keys at the wrongly hinted places 0 and 40 must keep their values.
  EXPECT_EQ(settings.getString("video"), "soft");
  EXPECT_EQ(settings.getString("tiadefaults"), "false");
  EXPECT_EQ(settings.setOverride("x", "1", 5), 0) << "an empty array appends";
  EXPECT_EQ(settings.setOverride("x", "2", 0, true), 0);
  // x has no internal entry, so the read falls through to the external array and finds the
  // replaced value.
  EXPECT_EQ(settings.getString("x"), "2");
}

// Lookups take the internal entry first: an external entry of a default key stays hidden.
TEST(Settings, InternalEntryComesFirst) {
  QuietHub hub;
  Settings settings(hub);
  settings.setOverride("palette", "z26");
  EXPECT_EQ(settings.getString("palette"), "standard");
  settings.setString("palette", "user");
  EXPECT_EQ(settings.getString("palette"), "user");
  // Position 0 again: the external entry made at the start is reused, and setString created no
  // second one.
  EXPECT_EQ(settings.setOverride("palette", "z26"), 0);
}

} // namespace
