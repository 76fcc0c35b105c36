#ifndef CART2K_HXX
#define CART2K_HXX

#include "Cart.hxx"

// 2 KB of ROM, seen twice in the window (0x1000-0x17FF and 0x1800-0x1FFF). No bank switching.
class Cartridge2K : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 2048;

  Cartridge2K(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge2K"; }
  void reset() override {}
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16, uInt8) override {}

  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

private:
  uInt8 myRom[kRomSize];
};

#endif
