#ifndef CART3E_HXX
#define CART3E_HXX

#include "CartSliced.hxx"

// "3F" (a write to 0x003F selects a 2 KB slice) plus 32 KB of RAM in 1 KB banks: a write to
// 0x003E maps RAM bank (value & 0x1F) at 0x1000-0x17FF, read through 0x1000-0x13FF and written
// through 0x1400-0x17FF.
class Cartridge3E : public CartridgeSliced {
public:
  static constexpr uInt32 kRamSize = 32768;
  // Bank numbers from 256 on name RAM banks.
  static constexpr uInt16 kRamBankBase = 0x100;

  // An image without one whole slice is refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  Cartridge3E(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge3E"; }
  void poke(uInt16 address, uInt8 value) override;

  // Below 256 a ROM slice (modulo the number of slices), from 256 on RAM bank (bank & 0x1F).
  void selectBank(uInt16 bank) override;

protected:
  // With a RAM bank selected, addresses below 0x1800 show (and patch) the RAM.
  uInt8& windowByte(uInt16 address) override;
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  uInt8 myCartRam[kRamSize];
};

#endif
