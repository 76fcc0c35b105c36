#ifndef CARTUA_HXX
#define CARTUA_HXX

#include "CartBanked.hxx"

// 8 KB in two 4 KB banks switched from the TIA's address range: an access to 0x0220 selects
// bank 0, one to 0x0240 bank 1. The cartridge takes over the two pages that hold them and
// passes every access there on to the device that owned them before (the TIA).
class CartridgeUA : public CartridgeBanked<2> {
public:
  CartridgeUA(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeUA"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  void selectBank(uInt16 bank) override;

private:
  static constexpr uInt16 kBank0HotSpot = 0x0220;
  static constexpr uInt16 kBank1HotSpot = 0x0240;

  void checkHotSpots(uInt16 address);

  System::PageAccess mySavedPageAccess = {nullptr, nullptr, nullptr};
};

#endif
