#ifndef CART4K_HXX
#define CART4K_HXX

#include "Cart.hxx"

// 4 KB of ROM filling the window. No bank switching.
class Cartridge4K : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 4096;

  Cartridge4K(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge4K"; }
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
