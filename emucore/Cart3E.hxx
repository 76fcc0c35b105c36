#ifndef CART3E_HXX
#define CART3E_HXX

#include <vector>

#include "Cart.hxx"

// "3F" (2 KB ROM slices at 0x1000-0x17FF, the image's last 2 KB at 0x1800-0x1FFF, a write to
// 0x003F selects a slice) plus 32 KB of RAM in 1 KB banks: a write to 0x003E maps RAM bank
// (value & 0x1F) at 0x1000-0x17FF, read through 0x1000-0x13FF and written through
// 0x1400-0x17FF. Writes to that page still reach the TIA, and its reads are passed on to it.
class Cartridge3E : public Cartridge {
public:
  static constexpr uInt32 kSliceSize = 2048;
  static constexpr uInt32 kRamSize = 32768;
  // Bank numbers from 256 on name RAM banks.
  static constexpr uInt16 kRamBankBase = 0x100;

  // An image without one whole slice is refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  Cartridge3E(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge3E"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  // Below 256 a ROM slice (modulo the number of slices), from 256 on RAM bank (bank & 0x1F).
  void selectBank(uInt16 bank) override;
  int currentBank() override { return myBank; }
  int numberOfBanks() override { return static_cast<int>(myRomSize / kSliceSize); }
  // With a RAM bank selected, addresses below 0x1800 patch the RAM.
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  // The byte a read of a window address shows.
  uInt8& windowByte(uInt16 address);

  uInt16 myBank = 0;
  std::vector<uInt8> myRom;
  uInt8 myCartRam[kRamSize];
  uInt32 myRomSize;
  System::PageAccess mySavedPageAccess = {nullptr, nullptr, nullptr};
};

#endif
