#include "Cart2K.hxx"

#include "Assert.hxx"

Cartridge2K::Cartridge2K(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void Cartridge2K::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/Cart2K", "Cartridge2K::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(0x1000, 0x1800, myRom, nullptr);
  mapPages(0x1800, 0x2000, myRom, nullptr);
}

uInt8 Cartridge2K::peek(uInt16 address) {
  return myRom[address & 0x7FF];
}

bool Cartridge2K::patchRom(uInt16 address, uInt8 value) {
  myRom[address & 0x7FF] = value;
  return true;
}

uInt8* Cartridge2K::romImage(int& size) {
  size = kRomSize;
  return myRom;
}
