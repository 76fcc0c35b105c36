#ifndef SETTINGS_HXX
#define SETTINGS_HXX

#include <string>

#include "Array.hxx"

class OSystem;

// The core's option store, in memory only: named string values with typed accessors. Keys
// given a default live in the internal array; keys set without being known collect in the
// external one. Keys match by exact bytes (case matters).
class Settings {
public:
  // Enters the defaults and registers the store with the hub.
  explicit Settings(OSystem& osystem);
  virtual ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Absent keys give "", 0, -1.0 and false.
  const std::string& getString(const std::string& key) const;
  int getInt(const std::string& key) const;
  float getFloat(const std::string& key) const;
  // True only for "1" and "true".
  bool getBool(const std::string& key) const;

  // The internal entry when the key is internal, else the external one (appended if new).
  void setString(const std::string& key, const std::string& value);
  void setInt(const std::string& key, int value);
  void setBool(const std::string& key, bool value);

  // Sets the key in the internal (setStored) or external (setOverride) array, looking first at
  // the hinted position (-1 for none); a missing key is appended. Returns the key's position.
  int setStored(const std::string& key, const std::string& value, int pos = -1,
                bool useAsInitial = false);
  int setOverride(const std::string& key, const std::string& value, int pos = -1,
                  bool useAsInitial = false);

protected:
  OSystem& myOSystem;

private:
  struct Setting {
    std::string key;
    std::string value;
    std::string initialValue;
  };
  using SettingsArray = Common::Array<Setting>;

  const std::string* findValue(const std::string& key) const;
  static int findKey(const SettingsArray& settings, const std::string& key);
  static int setIn(SettingsArray& settings, const std::string& key, const std::string& value,
                   int pos, bool useAsInitial);

  SettingsArray myInternalSettings;
  SettingsArray myExternalSettings;
};

#endif
