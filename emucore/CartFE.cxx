/*
 * Serves 8 KB of ROM with no stored bank: reads and patches both work out their byte from the
 * address alone.
 */
#include "CartFE.hxx"

#include "Assert.hxx"

CartridgeFE::CartridgeFE(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeFE::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartFE", "CartridgeFE::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(0x1000, 0x2000, nullptr, nullptr);
}

uInt32 CartridgeFE::romOffset(uInt16 address) {
  // Address 0xF123 has A13 set and gives offset 0x123; 0xD123 has it clear and gives 4096 + 0x123
  // = 0x1123.
  return ((address & 0x2000) ? 0 : 4096) + (address & 0xFFF);
}

uInt8 CartridgeFE::peek(uInt16 address) {
  return myRom[romOffset(address)];
}

bool CartridgeFE::patchRom(uInt16 address, uInt8 value) {
  myRom[romOffset(address)] = value;
  return true;
}

uInt8* CartridgeFE::romImage(int& size) {
  size = kRomSize;
  return myRom;
}
