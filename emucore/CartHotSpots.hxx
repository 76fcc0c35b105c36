#ifndef CARTHOTSPOTS_HXX
#define CARTHOTSPOTS_HXX

#include "Assert.hxx"
#include "CartBanked.hxx"

// Whole 4 KB banks chosen by any access (read or write, all mirrors) to the hot spots from
// FirstHotSpot on, one per bank. The page holding them, up to 0x1FFF, is answered by peek/poke;
// the rest of the window is mapped directly onto the current bank.
template <uInt16 Banks, uInt16 StartBank, uInt16 FirstHotSpot>
class CartridgeHotSpots : public CartridgeBanked<Banks> {
public:
  void reset() override { selectBank(StartBank); }
  void install(System& system) override {
    this->mySystem = &system;
    require(this->onPageBoundary(0x1000), "emucore/CartHotSpots",
            "CartridgeHotSpots::install(System&)", "(0x1000 & mask) == 0");
    this->mapPages(this->pageOf(FirstHotSpot), 0x2000, nullptr, nullptr);
    selectBank(StartBank);
  }
  // A read of a hot spot switches first and answers from the new bank.
  uInt8 peek(uInt16 address) override {
    this->checkHotSpots(address, FirstHotSpot);
    return this->romByte(address);
  }
  // Writes change no ROM; they only switch.
  void poke(uInt16 address, uInt8) override { this->checkHotSpots(address, FirstHotSpot); }

  void selectBank(uInt16 bank) override { this->mapBank(bank, 0x1000, this->pageOf(FirstHotSpot)); }

protected:
  CartridgeHotSpots(const uInt8* image, uInt32 size)
      : CartridgeBanked<Banks>(image, size, StartBank) {}
};

#endif
