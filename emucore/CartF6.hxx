#ifndef CARTF6_HXX
#define CARTF6_HXX

#include "CartHotSpots.hxx"

// 16 KB in four 4 KB banks. Any access to 0x1FF6 to 0x1FF9 (and mirrors) selects bank 0 to 3;
// bank 0 at power-on.
class CartridgeF6 : public CartridgeHotSpots<4, 0, 0x1FF6> {
public:
  CartridgeF6(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
