#ifndef CARTF4_HXX
#define CARTF4_HXX

#include "Cart.hxx"

// 32 KB in eight 4 KB banks. Any access to 0x1FF4 to 0x1FFB (and mirrors) selects bank 0 to 7;
// the page holding them is answered by peek/poke, the rest of the window directly.
class CartridgeF4 : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 32768;

  CartridgeF4(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeF4"; }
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
  static constexpr uInt16 kBanks = 8;
  static constexpr uInt16 kStartBank = 7;
  static constexpr uInt16 kFirstHotSpot = 0x1FF4;

  void checkHotSpots(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
};

#endif
