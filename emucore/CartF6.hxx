#ifndef CARTF6_HXX
#define CARTF6_HXX

#include "Cart.hxx"

// 16 KB in four 4 KB banks. Any access to 0x1FF6 to 0x1FF9 (and mirrors) selects bank 0 to 3;
// the page holding them is answered by peek/poke, the rest of the window directly.
class CartridgeF6 : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 16384;

  CartridgeF6(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeF6"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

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

  void checkHotSpots(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
};

#endif
