#ifndef CART3F_HXX
#define CART3F_HXX

#include "CartSliced.hxx"

// 2 KB slices selected by a write to 0x0000-0x003F: the written value is the slice.
class Cartridge3F : public CartridgeSliced {
public:
  // An image without one whole slice is refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  Cartridge3F(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge3F"; }
  void poke(uInt16 address, uInt8 value) override;

  void selectBank(uInt16 bank) override;
};

#endif
