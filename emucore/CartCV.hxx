#ifndef CARTCV_HXX
#define CARTCV_HXX

#include "Cart.hxx"

// 2 KB of ROM at 0x1800-0x1FFF and 1 KB of RAM, read through 0x1000-0x13FF and written through
// 0x1400-0x17FF. A 4096-byte image holds the RAM's initial contents in its first 1 KB and the
// ROM in its second half; images of other sizes are refused.
class CartridgeCV : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 2048;
  static constexpr uInt32 kRamSize = 1024;

  // Only 2048- and 4096-byte images; others are refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  CartridgeCV(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeCV"; }
  void reset() override {}
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16, uInt8) override {}
  uInt8* getRamBlock(int& size) override;

  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  uInt8 myRom[kRomSize];
  uInt8 myCartRam[kRamSize];
};

#endif
