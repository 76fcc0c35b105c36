#include "CartF4.hxx"

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeF4::CartridgeF4(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeF4::reset() {
  selectBank(kStartBank);
}

void CartridgeF4::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartF4", "CartridgeF4::install(System&)",
          "(0x1000 & mask) == 0");
  mapPages(pageOf(kFirstHotSpot), 0x2000, nullptr, nullptr);
  selectBank(kStartBank);
}

void CartridgeF4::checkHotSpots(uInt16 address) {
  const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (kFirstHotSpot & 0xFFF));
  if (offset < kBanks) selectBank(offset);
}

uInt8 CartridgeF4::peek(uInt16 address) {
  checkHotSpots(address);
  return myRom[myBank * 4096 + (address & 0xFFF)];
}

void CartridgeF4::poke(uInt16 address, uInt8) {
  checkHotSpots(address);
}

void CartridgeF4::selectBank(uInt16 bank) {
  myBank = bank % kBanks;
  mapPages(0x1000, pageOf(kFirstHotSpot), myRom + myBank * 4096, nullptr);
}

bool CartridgeF4::patchRom(uInt16 address, uInt8 value) {
  myRom[myBank * 4096 + (address & 0xFFF)] = value;
  return true;
}

uInt8* CartridgeF4::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeF4::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool CartridgeF4::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, kBanks, bank)) return false;
  selectBank(bank);
  return true;
}
