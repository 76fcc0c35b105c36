#ifndef CARTF8_HXX
#define CARTF8_HXX

#include "Cart.hxx"

// 8 KB in two 4 KB banks. Any access to 0x1FF8 or 0x1FF9 (and mirrors) selects bank 0 or 1;
// the page holding them is answered by peek/poke, the rest of the window directly.
class CartridgeF8 : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 8192;

  CartridgeF8(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeF8"; }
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
  static constexpr uInt16 kBanks = 2;
  static constexpr uInt16 kStartBank = 1;
  static constexpr uInt16 kFirstHotSpot = 0x1FF8;

  void checkHotSpots(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
};

#endif
