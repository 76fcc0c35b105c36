#include "Cart3F.hxx"

bool Cartridge3F::acceptsSize(uInt32 size) {
  return holdsOneSlice(size, "3F");
}

Cartridge3F::Cartridge3F(const uInt8* image, uInt32 size) : CartridgeSliced(image, size) {}

// Writes to the window (no write pointers) change nothing.
void Cartridge3F::poke(uInt16 address, uInt8 value) {
  if (address & 0x1000) return;
  if ((address & 0xFFF) <= 0x03F) selectBank(value);
  passOn(address, value);
}

void Cartridge3F::selectBank(uInt16 bank) {
  selectSlice(bank);
}
