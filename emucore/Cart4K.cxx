#include "Cart4K.hxx"

#include "Assert.hxx"

Cartridge4K::Cartridge4K(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void Cartridge4K::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/Cart4K", "Cartridge4K::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(0x1000, 0x2000, myRom, nullptr);
}

uInt8 Cartridge4K::peek(uInt16 address) {
  return myRom[address & 0xFFF];
}

bool Cartridge4K::patchRom(uInt16 address, uInt8 value) {
  myRom[address & 0xFFF] = value;
  return true;
}

uInt8* Cartridge4K::romImage(int& size) {
  size = kRomSize;
  return myRom;
}
