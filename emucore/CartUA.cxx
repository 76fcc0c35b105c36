#include "CartUA.hxx"

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeUA::CartridgeUA(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeUA::reset() {
  selectBank(0);
}

void CartridgeUA::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartUA", "CartridgeUA::install(System&)",
          "(0x1000 & mask) == 0");
  const uInt16 shift = system.pageShift();
  mySavedPageAccess = system.getPageAccess(kBank0HotSpot >> shift);
  system.setPageAccess(kBank0HotSpot >> shift, {nullptr, nullptr, this});
  system.setPageAccess(kBank1HotSpot >> shift, {nullptr, nullptr, this});
  selectBank(0);
}

void CartridgeUA::checkHotSpots(uInt16 address) {
  if (address == kBank0HotSpot) selectBank(0);
  if (address == kBank1HotSpot) selectBank(1);
}

uInt8 CartridgeUA::peek(uInt16 address) {
  address &= 0x1FFF;
  if (address & 0x1000) return myRom[myBank * 4096 + (address & 0xFFF)];
  checkHotSpots(address);
  return peekThrough(mySavedPageAccess, address, mySystem->inPageMask());
}

// Window writes (the ROM pages have no write pointers) also arrive here; they change nothing.
void CartridgeUA::poke(uInt16 address, uInt8 value) {
  address &= 0x1FFF;
  if (address & 0x1000) return;
  checkHotSpots(address);
  pokeThrough(mySavedPageAccess, address, value, mySystem->inPageMask());
}

void CartridgeUA::selectBank(uInt16 bank) {
  myBank = bank % kBanks;
  mapPages(0x1000, 0x2000, myRom + myBank * 4096, nullptr);
}

bool CartridgeUA::patchRom(uInt16 address, uInt8 value) {
  myRom[myBank * 4096 + (address & 0xFFF)] = value;
  return true;
}

uInt8* CartridgeUA::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeUA::savePiece(Serializer& out) {
  out.putInt(myBank);
}

bool CartridgeUA::loadPiece(Deserializer& in) {
  uInt16 bank;
  if (!getBelow(in, kBanks, bank)) return false;
  selectBank(bank);
  return true;
}
