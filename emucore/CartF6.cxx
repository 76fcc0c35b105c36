#include "CartF6.hxx"

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeF6::CartridgeF6(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeF6::reset() {
  selectBank(kStartBank);
}

void CartridgeF6::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartF6", "CartridgeF6::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(pageOf(kFirstHotSpot), 0x2000, nullptr, nullptr);
  selectBank(kStartBank);
}

void CartridgeF6::checkHotSpots(uInt16 address) {
  const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (kFirstHotSpot & 0xFFF));
  if (offset < kBanks) selectBank(offset);
}

uInt8 CartridgeF6::peek(uInt16 address) {
  checkHotSpots(address);
  return myRom[myBank * 4096 + (address & 0xFFF)];
}

void CartridgeF6::poke(uInt16 address, uInt8) {
  checkHotSpots(address);
}

void CartridgeF6::selectBank(uInt16 bank) {
  myBank = bank % kBanks;
  mapPages(0x1000, pageOf(kFirstHotSpot), myRom + myBank * 4096, nullptr);
}

bool CartridgeF6::patchRom(uInt16 address, uInt8 value) {
  myRom[myBank * 4096 + (address & 0xFFF)] = value;
  return true;
}

uInt8* CartridgeF6::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeF6::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool CartridgeF6::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, kBanks, bank)) return false;
  selectBank(bank);
  return true;
}
