#ifndef CARTE0_HXX
#define CARTE0_HXX

#include "Cart.hxx"

// 8 KB in eight 1 KB slices shown in four 1 KB segments (0x1000, 0x1400, 0x1800, 0x1C00).
// Accesses to 0x1FE0-0x1FE7, 0x1FE8-0x1FEF and 0x1FF0-0x1FF7 put slice (address & 7) into
// segment 0, 1 or 2; segment 3 always shows slice 7.
class CartridgeE0 : public Cartridge {
public:
  static constexpr uInt32 kRomSize = 8192;

  CartridgeE0(const uInt8* image, uInt32 size);

  const char* name() const override { return "CartridgeE0"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  static constexpr int kSegments = 4;
  static constexpr uInt16 kSlices = 8;
  static constexpr uInt16 kFirstHotSpot = 0x1FE0;
  static constexpr uInt16 kLastHotSpot = 0x1FF7;

  void checkHotSpots(uInt16 address);
  void selectSlice(int segment, uInt16 slice);
  uInt32 romOffset(uInt16 address) const;

  uInt16 mySegmentSlice[kSegments] = {4, 5, 6, 7};
  uInt8 myRom[kRomSize];
};

#endif
