#ifndef CARTSC_HXX
#define CARTSC_HXX

#include <algorithm>
#include <vector>

#include "CartHotSpots.hxx"

// The hot-spot banks plus RamSize bytes of RAM at the start of the window: written through
// 0x1000 to 0x1000 + RamSize - 1, read through the next RamSize bytes. The ROM bytes under the
// ports are never seen; the banks are mapped directly from the page after the read port on.
template <uInt16 Banks, uInt16 StartBank, uInt16 FirstHotSpot, uInt16 RamSize>
class CartridgeSC : public CartridgeHotSpots<Banks, StartBank, FirstHotSpot> {
public:
  static constexpr uInt32 kRamSize = RamSize;

  void install(System& system) override {
    this->mySystem = &system;
    require(this->onPageBoundary(kReadPort) && this->onPageBoundary(kFirstBankPage),
            "emucore/CartSC", "CartridgeSC::install(System&)",
            RamSize == 128 ? "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)"
                           : "((0x1100 & mask) == 0) && ((0x1200 & mask) == 0)");
    this->mapPages(this->pageOf(FirstHotSpot), 0x2000, nullptr, nullptr);
    this->mapPages(0x1000, kReadPort, nullptr, myCartRam);
    this->mapPages(kReadPort, kFirstBankPage, myCartRam, nullptr);
    this->selectBank(StartBank);
  }
  // peek is reached for the write port (a read there shows the ROM and leaves the RAM alone)
  // and poke for the read port, where writes change nothing.
  uInt8* getRamBlock(int& size) override {
    size = RamSize;
    return myCartRam;
  }

  void selectBank(uInt16 bank) override {
    this->mapBank(bank, kFirstBankPage, this->pageOf(FirstHotSpot));
  }

protected:
  CartridgeSC(const uInt8* image, uInt32 size)
      : CartridgeHotSpots<Banks, StartBank, FirstHotSpot>(image, size) {
    this->randomize(myCartRam, RamSize);
  }

  void savePiece(Serializer& out) override {
    out.putInt(this->myBank);
    this->putBytes(out, myCartRam, RamSize);
  }
  bool loadPiece(Deserializer& in) override {
    uInt16 bank;
    std::vector<uInt8> ram;
    if (!this->getBelow(in, Banks, bank) || !this->getValues(in, ram, RamSize)) return false;
    std::copy(ram.begin(), ram.end(), myCartRam);
    selectBank(bank);
    return true;
  }

private:
  static constexpr uInt16 kReadPort = 0x1000 + RamSize;
  static constexpr uInt16 kFirstBankPage = kReadPort + RamSize;

  uInt8 myCartRam[RamSize];
};

#endif
