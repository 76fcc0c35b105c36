#ifndef CART3F_HXX
#define CART3F_HXX

#include <vector>

#include "Cart.hxx"

// Any size of image in 2 KB slices. 0x1000-0x17FF shows the selected slice, 0x1800-0x1FFF the
// image's last 2 KB. A write to 0x0000-0x003F selects the slice given by the value and still
// reaches the TIA; reads of that page are passed on to the TIA, which owned it before.
class Cartridge3F : public Cartridge {
public:
  static constexpr uInt32 kSliceSize = 2048;

  // An image without one whole slice is refused with an "ERROR: " line.
  static bool acceptsSize(uInt32 size);

  Cartridge3F(const uInt8* image, uInt32 size);

  const char* name() const override { return "Cartridge3F"; }
  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;
  void poke(uInt16 address, uInt8 value) override;

  // A slice beyond the image is taken modulo the number of slices.
  void selectBank(uInt16 bank) override;
  int currentBank() override { return myBank; }
  int numberOfBanks() override { return static_cast<int>(myRomSize / kSliceSize); }
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

private:
  uInt32 romOffset(uInt16 address) const;

  uInt16 myBank = 0;
  std::vector<uInt8> myRom;
  uInt32 myRomSize;
  System::PageAccess mySavedPageAccess = {nullptr, nullptr, nullptr};
};

#endif
