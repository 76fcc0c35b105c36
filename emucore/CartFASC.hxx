#ifndef CARTFASC_HXX
#define CARTFASC_HXX

#include "CartSC.hxx"

// 12 KB in three 4 KB banks (0x1FF8-0x1FFA select banks 0-2, bank 2 at power-on) plus 256
// bytes of RAM: written through 0x1000-0x10FF, read through 0x1100-0x11FF.
class CartridgeFASC : public CartridgeSC<3, 2, 0x1FF8, 256> {
public:
  CartridgeFASC(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
