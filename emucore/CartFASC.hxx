#ifndef CARTFASC_HXX
#define CARTFASC_HXX

#include "Cart.hxx"

// 12 KB in three 4 KB banks (0x1FF8-0x1FFA select banks 0-2) plus 256 bytes of RAM: written
// through 0x1000-0x10FF, read through 0x1100-0x11FF. The ROM bytes under the ports are never seen.
class CartridgeFASC : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 12288;
  static constexpr uInt32 kRamSize = 256;

  CartridgeFASC(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeFASC"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;
  uInt8* getRamBlock(int& size) override;

  void selectBank(uInt16 bank) override;
  int currentBank() override { return myBank; }
  int numberOfBanks() override { return kBanks; }
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  static constexpr uInt16 kBanks = 3;
  static constexpr uInt16 kStartBank = 2;
  static constexpr uInt16 kFirstHotSpot = 0x1FF8;
  static constexpr uInt16 kReadPort = 0x1000 + kRamSize;
  static constexpr uInt16 kFirstBankPage = kReadPort + kRamSize;

  void checkHotSpots(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
  uInt8 myCartRam[kRamSize];
};

#endif
