#include "Cart3F.hxx"

#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"

bool Cartridge3F::acceptsSize(uInt32 size) {
  if (size >= kSliceSize) return true;
  std::cerr << "ERROR: A cartridge of type 3F needs at least 2048 bytes; the image has " << size
            << std::endl;
  return false;
}

Cartridge3F::Cartridge3F(const uInt8* image, uInt32 size)
    : myRom(image, image + size), myRomSize(size) {
  require(size >= kSliceSize, "emucore/Cart3F", "Cartridge3F::Cartridge3F(const uInt8*, uInt32)",
          "size >= 2048");
}

void Cartridge3F::reset() {
  selectBank(0);
}

void Cartridge3F::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1800), "emucore/Cart3F", "Cartridge3F::install(System&)",
          "(0x1800 & mask) == 0");
  mySavedPageAccess = system.getPageAccess(0);
  system.setPageAccess(0, {nullptr, nullptr, this});
  mapPages(0x1800, 0x2000, &myRom[myRomSize - kSliceSize], nullptr);
  selectBank(0);
}

uInt32 Cartridge3F::romOffset(uInt16 address) const {
  const uInt32 slice = (address & 0x800) ? myRomSize - kSliceSize : myBank * kSliceSize;
  return slice + (address & 0x7FF);
}

uInt8 Cartridge3F::peek(uInt16 address) {
  if (address & 0x1000) return myRom[romOffset(address)];
  return peekThrough(mySavedPageAccess, address & 0xFFF, mySystem->inPageMask());
}

// Writes to the window (no write pointers) change nothing.
void Cartridge3F::poke(uInt16 address, uInt8 value) {
  if (address & 0x1000) return;
  if ((address & 0xFFF) <= 0x03F) selectBank(value);
  pokeThrough(mySavedPageAccess, address & 0xFFF, value, mySystem->inPageMask());
}

void Cartridge3F::selectBank(uInt16 bank) {
  const uInt32 slices = myRomSize / kSliceSize;
  myBank = static_cast<uInt16>(bank < slices ? bank : bank % slices);
  mapPages(0x1000, 0x1800, &myRom[myBank * kSliceSize], nullptr);
}

bool Cartridge3F::patchRom(uInt16 address, uInt8 value) {
  myRom[romOffset(address)] = value;
  return true;
}

uInt8* Cartridge3F::romImage(int& size) {
  size = static_cast<int>(myRomSize);
  return myRom.data();
}

void Cartridge3F::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool Cartridge3F::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, 0x10000, bank)) return false;
  selectBank(bank);
  return true;
}
