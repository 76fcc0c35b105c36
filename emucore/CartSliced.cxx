/*
 * Keeps the image's last 2 KB fixed in the upper half of the window and maps one selectable slice
 * into the lower half. Accesses to page 0 come through this class and are passed on to the page's
 * former owner. The mapped pages point straight into myRom, so that vector must not be resized
 * after install.
 */
#include "CartSliced.hxx"

#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeSliced::CartridgeSliced(const uInt8* image, uInt32 size)
    : myRom(image, image + size), myRomSize(size) {
  require(size >= kSliceSize, "emucore/CartSliced",
          "CartridgeSliced::CartridgeSliced(const uInt8*, uInt32)", "size >= 2048");
}

bool CartridgeSliced::holdsOneSlice(uInt32 size, const char* type) {
  if (size >= kSliceSize) return true;
  std::cerr << "ERROR: A cartridge of type " << type << " needs at least 2048 bytes; the image has "
            << size << std::endl;
  return false;
}

void CartridgeSliced::reset() {
  selectBank(0);
}

void CartridgeSliced::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1800), "emucore/CartSliced", "CartridgeSliced::install(System&)",
          "(0x1800 & mask) == 0");
  // Must be read before the next line replaces it, or passing on would come back here.
  mySavedPageAccess = system.getPageAccess(0);
  system.setPageAccess(0, {nullptr, nullptr, this});
  mapPages(0x1800, 0x2000, &myRom[myRomSize - kSliceSize], nullptr);
  selectBank(0);
}

uInt8& CartridgeSliced::windowByte(uInt16 address) {
  // With slice 3 selected, 0x1005 gives 3 * 2048 + 5 = 6149; in an 8192-byte image 0x1805 gives
  // the same byte.
  const uInt32 slice = (address & 0x800) ? myRomSize - kSliceSize : myBank * kSliceSize;
  return myRom[slice + (address & 0x7FF)];
}

uInt8 CartridgeSliced::peek(uInt16 address) {
  if (address & 0x1000) return windowByte(address);
  return peekThrough(mySavedPageAccess, address & 0xFFF, mySystem->inPageMask());
}

void CartridgeSliced::passOn(uInt16 address, uInt8 value) {
  pokeThrough(mySavedPageAccess, address & 0xFFF, value, mySystem->inPageMask());
}

void CartridgeSliced::selectSlice(uInt16 slice) {
  // At least 1, as the constructor demands 2048 bytes, so the modulo cannot divide by zero. An
  // 8192-byte image has 4 slices, and slice 6 becomes 2.
  const uInt32 slices = myRomSize / kSliceSize;
  myBank = static_cast<uInt16>(slice < slices ? slice : slice % slices);
  mapPages(0x1000, 0x1800, &myRom[myBank * kSliceSize], nullptr);
}

bool CartridgeSliced::patchRom(uInt16 address, uInt8 value) {
  windowByte(address) = value;
  return true;
}

uInt8* CartridgeSliced::romImage(int& size) {
  size = static_cast<int>(myRomSize);
  return myRom.data();
}

void CartridgeSliced::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool CartridgeSliced::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, 0x10000, bank)) return false;
  selectBank(bank);
  return true;
}
