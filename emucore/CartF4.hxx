#ifndef CARTF4_HXX
#define CARTF4_HXX

#include "CartHotSpots.hxx"

// 32 KB in eight 4 KB banks. Any access to 0x1FF4 to 0x1FFB (and mirrors) selects bank 0 to 7;
// bank 7 at power-on.
class CartridgeF4 : public CartridgeHotSpots<8, 7, 0x1FF4> {
public:
  CartridgeF4(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
