#ifndef CARTMB_HXX
#define CARTMB_HXX

#include "CartHotSpots.hxx"

// 64 KB in sixteen 4 KB banks. Every access to 0x1FF0 (and mirrors), read or write, advances
// to the next bank, wrapping from 15 to 0; bank 1 at power-on.
class CartridgeMB : public CartridgeHotSpots<16, 1, 0x1FF0> {
public:
  CartridgeMB(const uInt8* image, uInt32 size);

  const char* name() const override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

private:
  static constexpr uInt16 kHotSpot = 0x1FF0;

  void checkHotSpot(uInt16 address);
};

#endif
