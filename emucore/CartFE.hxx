#ifndef CARTFE_HXX
#define CARTFE_HXX

#include "Cart.hxx"

// 8 KB in two 4 KB banks chosen on every access by address line A13 of the CPU's address
// (A13 set: the first bank, clear: the second), so the whole window goes through peek.
class CartridgeFE : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 8192;

  CartridgeFE(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeFE"; }
  void reset() override {}
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16, uInt8) override {}

  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

private:
  static uInt32 romOffset(uInt16 address);

  uInt8 myRom[kRomSize];
};

#endif
