/*
 * Stores a game record as an array of strings indexed by key, beside a bit mask of the keys that
 * were set explicitly. The kKeys table supplies both the text names and the defaults, and set is
 * the one place that changes case and marks a key.
 */
#include "Props.hxx"

namespace {

struct KeyInfo {
  const char* name;
  const char* defaultValue;
};

// Rows are indexed by PropertyType, so their order must match the enum exactly.
const KeyInfo kKeys[Properties::LastPropType] = {
    {"Cartridge.MD5", ""},
    {"Cartridge.Manufacturer", ""},
    {"Cartridge.ModelNo", ""},
    {"Cartridge.Name", "Untitled"},
    {"Cartridge.Note", ""},
    {"Cartridge.Rarity", ""},
    {"Cartridge.Sound", "MONO"},
    {"Cartridge.Type", "AUTO-DETECT"},
    {"Console.LeftDifficulty", "B"},
    {"Console.RightDifficulty", "B"},
    {"Console.TelevisionType", "COLOR"},
    {"Console.SwapPorts", "NO"},
    {"Controller.Left", "JOYSTICK"},
    {"Controller.Right", "JOYSTICK"},
    {"Display.Format", "NTSC"},
    {"Display.XStart", "0"},
    {"Display.Width", "160"},
    {"Display.YStart", "34"},
    {"Display.Height", "210"},
    {"Display.Phosphor", "NO"},
    {"Emulation.HmoveBlanks", "YES"},
};

// get returns a reference, so the answer for an invalid key must be an object that outlives the
// call.
const std::string kEmpty;

// C-locale toupper, independent of whatever locale the host process sets.
std::string toUpper(const std::string& value) {
  std::string result = value;
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

} // namespace

Properties::Properties() {
  resetToDefaults();
}

Properties::~Properties() = default;

const std::string& Properties::get(uInt32 key) const {
  return key < LastPropType ? myProperties[key] : kEmpty;
}

// "paddles" for Controller_Left is stored as "PADDLES", while a Cartridge_Name keeps its case.
// Setting a key to its default value still marks it as set.
void Properties::set(uInt32 key, const std::string& value) {
  if (key >= LastPropType) return;
  myProperties[key] = isUpperCaseKey(key) ? toUpper(value) : value;
  mySetKeys |= 1u << key;
}

// Writes the array directly, because set would mark every key; the table's defaults for upper-case
// keys are already in upper case.
void Properties::resetToDefaults() {
  for (uInt32 key = 0; key < LastPropType; ++key)
    myProperties[key] = kKeys[key].defaultValue;
  mySetKeys = 0;
}

Properties::PropertyType Properties::getPropertyType(const std::string& name) {
  for (uInt32 key = 0; key < LastPropType; ++key)
    if (name == kKeys[key].name) return static_cast<PropertyType>(key);
  return LastPropType;
}

const char* Properties::keyName(uInt32 key) {
  return key < LastPropType ? kKeys[key].name : "";
}

const char* Properties::defaultValue(uInt32 key) {
  return key < LastPropType ? kKeys[key].defaultValue : "";
}
