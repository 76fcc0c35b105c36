#ifndef CARTF8SC_HXX
#define CARTF8SC_HXX

#include "CartSC.hxx"

// "F8" (8 KB, 0x1FF8/0x1FF9 select bank 0/1) plus 128 bytes of RAM: written through
// 0x1000-0x107F, read through 0x1080-0x10FF.
class CartridgeF8SC : public CartridgeSC<2, 1, 0x1FF8, 128> {
public:
  CartridgeF8SC(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
