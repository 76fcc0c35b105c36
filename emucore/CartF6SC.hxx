#ifndef CARTF6SC_HXX
#define CARTF6SC_HXX

#include "CartSC.hxx"

// "F6" (16 KB, 0x1FF6-0x1FF9 select banks 0-3) plus 128 bytes of RAM: written through
// 0x1000-0x107F, read through 0x1080-0x10FF.
class CartridgeF6SC : public CartridgeSC<4, 0, 0x1FF6, 128> {
public:
  CartridgeF6SC(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
