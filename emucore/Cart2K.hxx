#ifndef CART2K_HXX
#define CART2K_HXX

#include "CartPlain.hxx"

// 2 KB of ROM, seen twice in the window (0x1000-0x17FF and 0x1800-0x1FFF). No bank switching.
class Cartridge2K : public CartridgePlain<2048> {
public:
  Cartridge2K(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
