#ifndef CARTF6SC_HXX
#define CARTF6SC_HXX

#include "Cart.hxx"

// "F6" (16 KB, 0x1FF6-0x1FF9 select banks 0-3) plus 128 bytes of RAM: written through
// 0x1000-0x107F, read through 0x1080-0x10FF. The ROM bytes under the ports are never seen.
class CartridgeF6SC : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 16384;
  static constexpr uInt32 kRamSize = 128;

  CartridgeF6SC(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeF6SC"; }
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
  static constexpr uInt16 kBanks = 4;
  static constexpr uInt16 kStartBank = 0;
  static constexpr uInt16 kFirstHotSpot = 0x1FF6;
  static constexpr uInt16 kReadPort = 0x1000 + kRamSize;
  static constexpr uInt16 kFirstBankPage = kReadPort + kRamSize;

  void checkHotSpots(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
  uInt8 myCartRam[kRamSize];
};

#endif
