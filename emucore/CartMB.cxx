/*
 * Steps through the banks in order, checking for the hot spot before a read is answered, so a read
 * there shows the new bank.
 */
#include "CartMB.hxx"

CartridgeMB::CartridgeMB(const uInt8* image, uInt32 size) : CartridgeHotSpots(image, size) {}

const char* CartridgeMB::name() const {
  return "CartridgeMB";
}

void CartridgeMB::checkHotSpot(uInt16 address) {
  // From bank 15 this asks for 16, leaving the wrap to 0 to selectBank.
  if ((address & 0xFFF) == (kHotSpot & 0xFFF)) selectBank(static_cast<uInt16>(myBank + 1));
}

uInt8 CartridgeMB::peek(uInt16 address) {
  checkHotSpot(address);
  return romByte(address);
}

void CartridgeMB::poke(uInt16 address, uInt8) {
  checkHotSpot(address);
}
