#ifndef CARTBANKED_HXX
#define CARTBANKED_HXX

#include "Cart.hxx"
#include "Serializer.hxx"

// ROM in Banks banks of 4 KB, one of which a window page shows at a time. The storage, the bank
// number and its piece (the bank alone) shared by the schemes that switch whole 4 KB banks.
template <uInt16 Banks> class CartridgeBanked : public Cartridge {
public:
  static constexpr uInt32 kRomSize = Banks * 4096u;

  int currentBank() override { return myBank; }
  int numberOfBanks() override { return Banks; }
  // Patches the ROM, also under RAM ports.
  bool patchRom(uInt16 address, uInt8 value) override {
    romByte(address) = value;
    return true;
  }
  uInt8* romImage(int& size) override {
    size = kRomSize;
    return myRom;
  }

protected:
  CartridgeBanked(const uInt8* image, uInt32 size, uInt16 startBank) : myBank(startBank) {
    copyImage(myRom, kRomSize, image, size);
  }

  // The byte of the current bank at the address's window offset.
  uInt8& romByte(uInt16 address) { return myRom[myBank * 4096 + (address & 0xFFF)]; }

  // Makes the bank (modulo the bank count) current and maps [first, end) of the window onto it.
  void mapBank(uInt16 bank, uInt16 first, uInt16 end) {
    myBank = bank % Banks;
    mapPages(first, end, myRom + myBank * 4096 + (first & 0xFFF), nullptr);
  }

  // A run of Banks hot spots from firstHotSpot on (address & 0xFFF) selects banks 0, 1, ...
  void checkHotSpots(uInt16 address, uInt16 firstHotSpot) {
    const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (firstHotSpot & 0xFFF));
    if (offset < Banks) selectBank(offset);
  }

  void savePiece(Serializer& out) override { out.putInt(myBank); }
  bool loadPiece(Deserializer& in) override {
    uInt16 bank;
    if (!getBelow(in, Banks, bank)) return false;
    selectBank(bank);
    return true;
  }

  uInt16 myBank;
  uInt8 myRom[kRomSize];
};

#endif
