#ifndef CARTPLAIN_HXX
#define CARTPLAIN_HXX

#include "Assert.hxx"
#include "Cart.hxx"

// RomSize bytes of ROM (at most 4 KB, a power of two) repeated across the window, every page
// mapped directly. No bank switching and nothing to reset.
template <uInt32 RomSize> class CartridgePlain : public Cartridge {
public:
  static constexpr uInt32 kRomSize = RomSize;

  void reset() override {}
  void install(System& system) override {
    mySystem = &system;
    require(onPageBoundary(0x1000), "emucore/CartPlain", "CartridgePlain::install(System&)",
            "(0x1000 & mask) == 0");
    for (uInt32 first = 0x1000; first < 0x2000; first += RomSize)
      mapPages(static_cast<uInt16>(first), first + RomSize, myRom, nullptr);
  }
  uInt8 peek(uInt16 address) override { return myRom[address & (RomSize - 1)]; }
  void poke(uInt16, uInt8) override {}

  bool patchRom(uInt16 address, uInt8 value) override {
    myRom[address & (RomSize - 1)] = value;
    return true;
  }
  uInt8* romImage(int& size) override {
    size = RomSize;
    return myRom;
  }

protected:
  CartridgePlain(const uInt8* image, uInt32 size) { copyImage(myRom, RomSize, image, size); }

private:
  static_assert(RomSize <= 4096 && (RomSize & (RomSize - 1)) == 0, "whole mirrors of the window");

  uInt8 myRom[RomSize];
};

#endif
