#ifndef CART_HXX
#define CART_HXX

#include <string>
#include <vector>

#include "Deserializer.hxx"
#include "Device.hxx"
#include "System.hxx"
#include "bspf.hxx"

class Properties;

// The cartridge: the device behind the 4 KB window 0x1000-0x1FFF (A12 high). Each
// bank-switching scheme is a subclass that maps ROM (and RAM) pages directly and answers its
// hot-spot page through peek and poke.
//
// Images shorter than a fixed-size scheme's ROM are zero-filled to that size and bytes past it
// are ignored; the image is never read past its end. Variable-size schemes refuse images they
// cannot hold ("3F" and "3E" below 2048 bytes, "MC" above 131072, "CV" other than 2048 or 4096)
// with an "ERROR: " line, and creation then gives no cartridge.
class Cartridge : public Device {
public:
  // A new scheme object for the image (copied), chosen by the record's "Cartridge.Type" or, for
  // "AUTO-DETECT", by guessType. Null, with an "ERROR: " line, for an unknown type or an image
  // the scheme refuses. The caller owns the result.
  static Cartridge* makeCartridge(const uInt8* image, uInt32 size, const Properties& properties);

  // The size rules first (with 3F and 3E by their stores); then, where they give F8, F6 or F6SC
  // (16 KB), F4, 2K or 4K, the content probes below may name a scheme of that size instead.
  static std::string guessType(const uInt8* image, uInt32 size);
  // More than two zero-page stores to 0x3F (STA, STX or STY: 0x85, 0x86 or 0x84, then 0x3F): a
  // "3F" bank switch.
  static bool looksLike3F(const uInt8* image, uInt32 size);
  // The same with 0x3E, the "3E" RAM bank switch.
  static bool looksLike3E(const uInt8* image, uInt32 size);
  // Content probes, each from what the scheme's hardware makes its programs do; the image is
  // scanned at every offset for absolute loads, stores, BIT and compares (Cart.cxx).
  static bool looksLikeE0(const uInt8* image, uInt32 size);
  static bool looksLikeE7(const uInt8* image, uInt32 size);
  static bool looksLikeFE(const uInt8* image, uInt32 size);
  static bool looksLikeUA(const uInt8* image, uInt32 size);
  static bool looksLikeCV(const uInt8* image, uInt32 size);
  static bool looksLikeF8SC(const uInt8* image, uInt32 size);
  // The 128-byte RAM of the SC schemes written and read back, for images whose RAM ports hold
  // more than one fill byte.
  static bool looksLikeSC(const uInt8* image, uInt32 size);

  // The state piece: the name, then the scheme's items. A piece with another name, a truncated
  // one or one with impossible values is refused and changes nothing.
  bool save(Serializer& out) override;
  bool load(Deserializer& in) override;

  virtual void selectBank(uInt16) {}
  virtual int currentBank() { return 0; }
  virtual int numberOfBanks() { return 1; }
  // Overwrites the image byte that a read of the address shows now.
  virtual bool patchRom(uInt16, uInt8) { return false; }
  virtual uInt8* romImage(int& size) {
    size = 0;
    return nullptr;
  }

protected:
  Cartridge() = default;

  // The items after the name; the defaults are an empty piece.
  virtual void savePiece(Serializer&) {}
  // Reads every item first and applies them only when all are good.
  virtual bool loadPiece(Deserializer&) { return true; }

  // Copies the image into a ROM of romSize bytes, zero-filling what the image lacks.
  static void copyImage(uInt8* rom, uInt32 romSize, const uInt8* image, uInt32 size);

  // Claims the pages of [first, end) (page-aligned) for this device. Reads of address a come from
  // peekBase[a - first] and writes go to pokeBase[a - first]; a null base sends them to
  // peek/poke. A bank select maps its run again: the bus then moves the run's window.
  void mapPages(uInt16 first, uInt32 end, uInt8* peekBase, uInt8* pokeBase);
  bool onPageBoundary(uInt16 address) const { return (address & mySystem->inPageMask()) == 0; }
  // The first address of the page that holds the address.
  uInt16 pageOf(uInt16 address) const {
    return static_cast<uInt16>(address & ~mySystem->inPageMask());
  }

  // An access passed on to the device that owned a page before this cartridge took it over.
  static uInt8 peekThrough(const System::PageAccess& owner, uInt16 address, uInt16 inPageMask);
  static void pokeThrough(const System::PageAccess& owner, uInt16 address, uInt8 value,
                          uInt16 inPageMask);

  // A count followed by that many values.
  static void putBytes(Serializer& out, const uInt8* bytes, uInt32 count);
  // Reads a count and that many values, each kept at the width of T; false when the count is
  // negative or above capacity.
  template <class T>
  static bool getValues(Deserializer& in, std::vector<T>& values, uInt32 capacity) {
    const Int32 count = in.getInt();
    if (in.failed() || count < 0 || static_cast<uInt32>(count) > capacity) return false;
    values.resize(static_cast<uInt32>(count));
    for (T& value : values)
      value = static_cast<T>(in.getInt());
    return !in.failed();
  }
  // An integer that must lie in [0, limit); false otherwise.
  static bool getBelow(Deserializer& in, uInt32 limit, uInt16& value);

  // Fills RAM with successive power-on values of a new generator, byte 0 first.
  static void randomize(uInt8* ram, uInt32 size);
};

#endif
