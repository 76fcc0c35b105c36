#ifndef CART4K_HXX
#define CART4K_HXX

#include "CartPlain.hxx"

// 4 KB of ROM filling the window. No bank switching.
class Cartridge4K : public CartridgePlain<4096> {
public:
  Cartridge4K(const uInt8* image, uInt32 size);

  const char* name() const override;
};

#endif
