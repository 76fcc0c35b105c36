/*
 * Keeps ROM slices and RAM banks in one bank number, split at 256. Register writes and restored
 * states both go through selectBank, so myBank and the mapped pages change together.
 */
#include "Cart3E.hxx"

#include <algorithm>

#include "Serializer.hxx"

namespace {
constexpr uInt32 kRamBankSize = 1024;
constexpr uInt16 kRamBanks = 32;
} // namespace

bool Cartridge3E::acceptsSize(uInt32 size) {
  return holdsOneSlice(size, "3E");
}

Cartridge3E::Cartridge3E(const uInt8* image, uInt32 size) : CartridgeSliced(image, size) {
  randomize(myCartRam, kRamSize);
}

uInt8& Cartridge3E::windowByte(uInt16 address) {
  // The mask folds the read and write halves onto one byte: 0x1005 and 0x1405 both give offset 5.
  if (!(address & 0x800) && myBank >= kRamBankBase)
    return myCartRam[(myBank - kRamBankBase) * kRamBankSize + (address & 0x3FF)];
  return CartridgeSliced::windowByte(address);
}

// Writes to the window's direct-read pages change nothing.
void Cartridge3E::poke(uInt16 address, uInt8 value) {
  if (address & 0x1000) return;
  if ((address & 0xFFF) == 0x03F) selectBank(value);
  // Bit 8 marks a RAM bank: 0x21 becomes 0x121, which selectBank wraps to RAM bank 1.
  if ((address & 0xFFF) == 0x03E) selectBank(value | kRamBankBase);
  passOn(address, value);
}

void Cartridge3E::selectBank(uInt16 bank) {
  if (bank < kRamBankBase) {
    selectSlice(bank);
    return;
  }
  const uInt16 ramBank = bank & (kRamBanks - 1);
  myBank = kRamBankBase + ramBank;
  uInt8* ram = myCartRam + ramBank * kRamBankSize;
  mapPages(0x1000, 0x1400, ram, nullptr);
  mapPages(0x1400, 0x1800, nullptr, ram);
}

void Cartridge3E::savePiece(Serializer& out) {
  CartridgeSliced::savePiece(out);
  putBytes(out, myCartRam, kRamSize);
}

bool Cartridge3E::loadPiece(Deserializer& in) {
  uInt16 bank;
  std::vector<uInt8> ram;
  if (!getBelow(in, 0x10000, bank) || !getValues(in, ram, kRamSize)) return false;
  std::copy(ram.begin(), ram.end(), myCartRam);
  // Copying the number alone would leave the old pages mapped.
  selectBank(bank);
  return true;
}
