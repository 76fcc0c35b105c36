#ifndef CARTF8_HXX
#define CARTF8_HXX

#include "CartHotSpots.hxx"

// 8 KB in two 4 KB banks. Any access to 0x1FF8 or 0x1FF9 (and mirrors) selects bank 0 or 1;
// bank 1 at power-on.
class CartridgeF8 : public CartridgeHotSpots<2, 1, 0x1FF8> {
public:
  CartridgeF8(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
