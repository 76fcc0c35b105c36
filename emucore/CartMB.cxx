#include "CartMB.hxx"

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeMB::CartridgeMB(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeMB::reset() {
  selectBank(kStartBank);
}

void CartridgeMB::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartMB", "CartridgeMB::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(pageOf(kHotSpot), 0x2000, nullptr, nullptr);
  selectBank(kStartBank);
}

void CartridgeMB::checkHotSpot(uInt16 address) {
  if ((address & 0xFFF) == (kHotSpot & 0xFFF)) selectBank(static_cast<uInt16>(myBank + 1));
}

uInt8 CartridgeMB::peek(uInt16 address) {
  checkHotSpot(address);
  return myRom[myBank * 4096 + (address & 0xFFF)];
}

void CartridgeMB::poke(uInt16 address, uInt8) {
  checkHotSpot(address);
}

void CartridgeMB::selectBank(uInt16 bank) {
  myBank = bank % kBanks;
  mapPages(0x1000, pageOf(kHotSpot), myRom + myBank * 4096, nullptr);
}

bool CartridgeMB::patchRom(uInt16 address, uInt8 value) {
  myRom[myBank * 4096 + (address & 0xFFF)] = value;
  return true;
}

uInt8* CartridgeMB::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeMB::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool CartridgeMB::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, kBanks, bank)) return false;
  selectBank(bank);
  return true;
}
