#ifndef CARTSLICED_HXX
#define CARTSLICED_HXX

#include <vector>

#include "Cart.hxx"

// Images of any size in 2 KB slices: 0x1000-0x17FF shows the selected slice, 0x1800-0x1FFF the
// image's last 2 KB. The cartridge takes over bus page 0x0000-0x003F, where the schemes' writes
// select and then still reach the TIA; reads there are passed on to the TIA, which owned it before.
class CartridgeSliced : public Cartridge {
public:
  static constexpr uInt32 kSliceSize = 2048;

  void reset() override;
  void install(System& system) override;
  uInt8 peek(uInt16 address) override;

  int currentBank() override { return myBank; }
  int numberOfBanks() override { return static_cast<int>(myRomSize / kSliceSize); }
  bool patchRom(uInt16 address, uInt8 value) override;
  uInt8* romImage(int& size) override;

protected:
  // The image must hold one whole slice (see holdsOneSlice).
  CartridgeSliced(const uInt8* image, uInt32 size);

  // An image without one whole slice is refused with an "ERROR: " line naming the type.
  static bool holdsOneSlice(uInt32 size, const char* type);

  // The byte a read of a window address shows.
  virtual uInt8& windowByte(uInt16 address);
  // A slice beyond the image is taken modulo the number of slices.
  void selectSlice(uInt16 slice);
  // A write to the taken-over page, passed on to the TIA.
  void passOn(uInt16 address, uInt8 value);

  void savePiece(Serializer& out) override;
  bool loadPiece(Deserializer& in) override;

  uInt16 myBank = 0;
  std::vector<uInt8> myRom;
  uInt32 myRomSize;

private:
  System::PageAccess mySavedPageAccess = {nullptr, nullptr, nullptr};
};

#endif
