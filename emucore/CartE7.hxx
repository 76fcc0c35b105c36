#ifndef CARTE7_HXX
#define CARTE7_HXX

#include "Cart.hxx"

// 16 KB in eight 2 KB slices plus 2 KB of RAM.
//   0x1000-0x17FF  slice 0-6, or for slice 7 the 1 KB RAM (write 0x1000-0x13FF, read 0x1400-0x17FF)
//   0x1800-0x19FF  a 256-byte RAM block (write 0x1800-0x18FF, read 0x1900-0x19FF)
//   0x1A00-0x1FFF  slice 7
// Accesses to 0x1FE0-0x1FE7 select the slice, 0x1FE8-0x1FEB the 256-byte RAM block.
class CartridgeE7 : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 16384;
  static constexpr uInt32 kRamSize = 2048;

  CartridgeE7(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeE7"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;
  uInt8* getRamBlock(int& size) override;

  void selectBank(uInt16 slice) override;
  int currentBank() override { return mySegmentSlice[0]; }
  int numberOfBanks() override { return kSlices; }
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  static constexpr uInt16 kSlices = 8;
  static constexpr uInt16 kRamBlocks = 4;
  static constexpr uInt16 kFirstHotSpot = 0x1FE0;

  void checkHotSpots(uInt16 address);
  void selectRamBlock(uInt16 block);
  uInt32 romOffset(uInt16 address) const;

  uInt16 mySegmentSlice[2] = {0, kSlices - 1};
  uInt16 myRamBlock = 0;
  uInt8 myRom[kRomSize];
  uInt8 myCartRam[kRamSize];
};

#endif
