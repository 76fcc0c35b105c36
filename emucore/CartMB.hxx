#ifndef CARTMB_HXX
#define CARTMB_HXX

#include "Cart.hxx"

// 64 KB in sixteen 4 KB banks. Every access to 0x1FF0 (and mirrors), read or write, advances
// to the next bank, wrapping from 15 to 0.
class CartridgeMB : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 65536;

  CartridgeMB(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeMB"; }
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
  static constexpr uInt16 kBanks = 16;
  static constexpr uInt16 kStartBank = 1;
  static constexpr uInt16 kHotSpot = 0x1FF0;

  void checkHotSpot(uInt16 address);

  uInt16 myBank = kStartBank;
  uInt8 myRom[kRomSize];
};

#endif
