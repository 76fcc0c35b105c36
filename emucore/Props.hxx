#ifndef PROPS_HXX
#define PROPS_HXX

#include <string>

#include "bspf.hxx"

// One game record: 21 text properties indexed by key number. Values of the switch, type and
// controller keys are kept in upper case so users compare with upper-case literals.
class Properties {
public:
  enum PropertyType : uInt32 {
    Cartridge_MD5,
    Cartridge_Manufacturer,
    Cartridge_ModelNo,
    Cartridge_Name,
    Cartridge_Note,
    Cartridge_Rarity,
    Cartridge_Sound,
    Cartridge_Type,
    Console_LeftDifficulty,
    Console_RightDifficulty,
    Console_TelevisionType,
    Console_SwapPorts,
    Controller_Left,
    Controller_Right,
    Display_Format,
    Display_XStart,
    Display_Width,
    Display_YStart,
    Display_Height,
    Display_Phosphor,
    Emulation_HmoveBlanks,
    LastPropType
  };

  // Bits 6 to 14, 19 and 20: the keys whose values are stored in upper case.
  static constexpr uInt32 kUpperCaseMask = 0x187FC0;

  Properties();
  Properties(const Properties& other) = default;
  Properties& operator=(const Properties& other) = default;
  virtual ~Properties();

  // A key number above 20 reads as the empty string.
  const std::string& get(uInt32 key) const;
  // A key number above 20 is ignored.
  void set(uInt32 key, const std::string& value);
  // Every key back to its default, none of them set.
  void resetToDefaults();
  // Whether the key's value was set (by a record, a file, a setting or the program) since the
  // record last held the defaults, so that a given value tells apart from the default one.
  bool isSet(uInt32 key) const { return key < LastPropType && (mySetKeys >> key) & 1; }

  // Exact, case-sensitive; LastPropType when the name is not a key.
  static PropertyType getPropertyType(const std::string& name);
  // The text name and the default of a key; the empty string above 20.
  static const char* keyName(uInt32 key);
  static const char* defaultValue(uInt32 key);
  static bool isUpperCaseKey(uInt32 key) {
    return key < LastPropType && (kUpperCaseMask >> key) & 1;
  }

private:
  std::string myProperties[LastPropType];
  uInt32 mySetKeys = 0; // bit k: key k was set
};

#endif
