/*
 * Keeps options as text in two arrays and converts them on each typed read. The constructor fills
 * the internal array from the defaults table; setString later updates a key there or passes it to
 * the external array. Reads search the internal array first, so a key present in both shows its
 * internal value. All writes end in setIn, which appends only when the key is not found and so
 * keeps keys unique within an array.
 */
#include "Settings.hxx"

#include <climits>
#include <cstdlib>

#include "OSystem.hxx"

namespace {

// A key listed here becomes internal, even with an empty value; a key left out becomes external
// when setString first sets it.
const char* const kDefaults[][2] = {
    {"video", "soft"},        {"dirtyrects", "true"},
    {"ppblend", "77"},        {"gl_filter", "nearest"},
    {"gl_aspect", "2.0"},     {"gl_fsmax", "false"},
    {"gl_lib", ""},           {"zoom", "2"},
    {"fullscreen", "false"},  {"center", "true"},
    {"grabmouse", "false"},   {"palette", "standard"},
    {"debugheight", "0"},     {"sound", "true"},
    {"fragsize", "512"},      {"freq", "31400"},
    {"tiafreq", "31400"},     {"volume", "100"},
    {"clipvol", "true"},      {"keymap", ""},
    {"joymap", ""},           {"joyaxismap", ""},
    {"joyhatmap", ""},        {"paddle", "0"},
    {"sa1", "left"},          {"sa2", "right"},
    {"joymouse", "false"},    {"p1speed", "50"},
    {"p2speed", "50"},        {"p3speed", "50"},
    {"p4speed", "50"},        {"pthresh", "600"},
    {"showinfo", "false"},    {"ssdir", ""},
    {"ssname", "romname"},    {"sssingle", "false"},
    {"romdir", ""},           {"rombrowse", "false"},
    {"lastrom", ""},          {"modtime", ""},
    {"tiadefaults", "false"},
};

// Has static lifetime because getString returns a reference to it for absent keys.
const std::string kEmpty;

} // namespace

Settings::Settings(OSystem& osystem) : myOSystem(osystem) {
  myOSystem.attach(this);
  for (const auto& entry : kDefaults)
    setStored(entry[0], entry[1]);
}

Settings::~Settings() = default;

int Settings::findKey(const SettingsArray& settings, const std::string& key) {
  for (int i = 0; i < settings.size(); ++i)
    if (settings[i].key == key) return i;
  return -1;
}

const std::string* Settings::findValue(const std::string& key) const {
  // Linear search, first in the internal array; the pointer returned refers to the stored value
  // itself.
  int pos = findKey(myInternalSettings, key);
  if (pos >= 0) return &myInternalSettings[pos].value;
  pos = findKey(myExternalSettings, key);
  return pos >= 0 ? &myExternalSettings[pos].value : nullptr;
}

const std::string& Settings::getString(const std::string& key) const {
  const std::string* value = findValue(key);
  return value != nullptr ? *value : kEmpty;
}

// Out-of-range values saturate rather than wrap.
int Settings::getInt(const std::string& key) const {
  // Parsing stops at the first character that is not part of a number: "12abc" gives 12, and text
  // without leading digits gives 0.
  const long value = std::strtol(getString(key).c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float Settings::getFloat(const std::string& key) const {
  // Works on findValue rather than getString to tell an absent key (-1.0) from a present value
  // that is not a number (0.0).
  const std::string* value = findValue(key);
  return value != nullptr ? std::strtof(value->c_str(), nullptr) : -1.0f;
}

bool Settings::getBool(const std::string& key) const {
  const std::string& value = getString(key);
  return value == "1" || value == "true";
}

void Settings::setString(const std::string& key, const std::string& value) {
  // The position found is passed on as the hint, which saves setIn a second search: "zoom" is
  // found at 7 and checked there directly.
  const int pos = findKey(myInternalSettings, key);
  if (pos >= 0)
    setStored(key, value, pos);
  else
    setOverride(key, value);
}

void Settings::setInt(const std::string& key, int value) {
  setString(key, std::to_string(value));
}

void Settings::setBool(const std::string& key, bool value) {
  // Written as "1" or "0" although the defaults use "true" and "false"; getBool accepts both true
  // forms.
  setString(key, value ? "1" : "0");
}

int Settings::setStored(const std::string& key, const std::string& value, int pos,
                        bool useAsInitial) {
  return setIn(myInternalSettings, key, value, pos, useAsInitial);
}

int Settings::setOverride(const std::string& key, const std::string& value, int pos,
                          bool useAsInitial) {
  return setIn(myExternalSettings, key, value, pos, useAsInitial);
}

int Settings::setIn(SettingsArray& settings, const std::string& key, const std::string& value,
                    int pos, bool useAsInitial) {
  // The hint is only trusted when it lies in the array and holds this very key; otherwise, as with
  // -1, the whole array is searched.
  if (pos < 0 || pos >= settings.size() || settings[pos].key != key) pos = findKey(settings, key);
  if (pos < 0) {
    // Without useAsInitial a new entry starts with an empty initial value, while an existing entry
    // keeps the one it has.
    settings.push_back(Setting{key, value, useAsInitial ? value : std::string()});
    return settings.size() - 1;
  }
  settings[pos].value = value;
  if (useAsInitial) settings[pos].initialValue = value;
  return pos;
}
