/*
 * Maps the selected 4 KB bank over the whole window and watches two pages below it. An access to a
 * hot spot there switches the bank first and then goes on to the pages' former owner, so that
 * device still sees it.
 */
#include "CartUA.hxx"

#include "Assert.hxx"

CartridgeUA::CartridgeUA(const uInt8* image, uInt32 size) : CartridgeBanked(image, size, 0) {}

void CartridgeUA::reset() {
  selectBank(0);
}

void CartridgeUA::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000), "emucore/CartUA", "CartridgeUA::install(System&)",
          "(0x1000 & mask) == 0");
  const uInt16 shift = system.pageShift();
  // One saved entry serves both pages, which belong to the same device; it must be taken before
  // the pages are replaced.
  mySavedPageAccess = system.getPageAccess(kBank0HotSpot >> shift);
  system.setPageAccess(kBank0HotSpot >> shift, {nullptr, nullptr, this});
  system.setPageAccess(kBank1HotSpot >> shift, {nullptr, nullptr, this});
  selectBank(0);
}

void CartridgeUA::checkHotSpots(uInt16 address) {
  // Callers mask to 13 bits first, so 0x2220 matches as 0x0220.
  if (address == kBank0HotSpot) selectBank(0);
  if (address == kBank1HotSpot) selectBank(1);
}

uInt8 CartridgeUA::peek(uInt16 address) {
  address &= 0x1FFF;
  if (address & 0x1000) return romByte(address);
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
  mapBank(bank, 0x1000, 0x2000);
}
