#ifndef CARTF4SC_HXX
#define CARTF4SC_HXX

#include "CartSC.hxx"

// "F4" (32 KB, 0x1FF4-0x1FFB select banks 0-7) plus 128 bytes of RAM: written through
// 0x1000-0x107F, read through 0x1080-0x10FF.
class CartridgeF4SC : public CartridgeSC<8, 7, 0x1FF4, 128> {
public:
  CartridgeF4SC(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
