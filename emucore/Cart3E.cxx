#include "Cart3E.hxx"

#include <algorithm>
#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"

namespace {
constexpr uInt32 kRamBankSize = 1024;
constexpr uInt16 kRamBanks = 32;
} // namespace

bool Cartridge3E::acceptsSize(uInt32 size) {
  if (size >= kSliceSize) return true;
  std::cerr << "ERROR: A cartridge of type 3E needs at least 2048 bytes; the image has " << size
            << std::endl;
  return false;
}

Cartridge3E::Cartridge3E(const uInt8* image, uInt32 size)
    : myRom(image, image + size), myRomSize(size) {
  require(size >= kSliceSize, "emucore/Cart3E", "Cartridge3E::Cartridge3E(const uInt8*, uInt32)",
          "size >= 2048");
  randomize(myCartRam, kRamSize);
}

void Cartridge3E::reset() {
  selectBank(0);
}

void Cartridge3E::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1800), "emucore/Cart3E", "Cartridge3E::install(System&)",
          "(0x1800 & mask) == 0");
  mySavedPageAccess = system.getPageAccess(0);
  system.setPageAccess(0, {nullptr, nullptr, this});
  mapPages(0x1800, 0x2000, &myRom[myRomSize - kSliceSize], nullptr);
  selectBank(0);
}

uInt8& Cartridge3E::windowByte(uInt16 address) {
  if (address & 0x800) return myRom[myRomSize - kSliceSize + (address & 0x7FF)];
  if (myBank >= kRamBankBase)
    return myCartRam[(myBank - kRamBankBase) * kRamBankSize + (address & 0x3FF)];
  return myRom[myBank * kSliceSize + (address & 0x7FF)];
}

uInt8 Cartridge3E::peek(uInt16 address) {
  if (address & 0x1000) return windowByte(address);
  return peekThrough(mySavedPageAccess, address & 0xFFF, mySystem->inPageMask());
}

// Writes to the window's direct-read pages change nothing.
void Cartridge3E::poke(uInt16 address, uInt8 value) {
  if (address & 0x1000) return;
  if ((address & 0xFFF) == 0x03F) selectBank(value);
  if ((address & 0xFFF) == 0x03E) selectBank(value | kRamBankBase);
  pokeThrough(mySavedPageAccess, address & 0xFFF, value, mySystem->inPageMask());
}

void Cartridge3E::selectBank(uInt16 bank) {
  if (bank >= kRamBankBase) {
    const uInt16 ramBank = bank & (kRamBanks - 1);
    myBank = kRamBankBase + ramBank;
    uInt8* ram = myCartRam + ramBank * kRamBankSize;
    mapPages(0x1000, 0x1400, ram, nullptr);
    mapPages(0x1400, 0x1800, nullptr, ram);
    return;
  }
  const uInt32 slices = myRomSize / kSliceSize;
  myBank = static_cast<uInt16>(bank < slices ? bank : bank % slices);
  mapPages(0x1000, 0x1800, &myRom[myBank * kSliceSize], nullptr);
}

bool Cartridge3E::patchRom(uInt16 address, uInt8 value) {
  windowByte(address) = value;
  return true;
}

uInt8* Cartridge3E::romImage(int& size) {
  size = static_cast<int>(myRomSize);
  return myRom.data();
}

void Cartridge3E::savePiece(Serializer& out) {
  out.putInt(myBank);
  putBytes(out, myCartRam, kRamSize);
}

bool Cartridge3E::loadPiece(Deserializer& in) {
  uInt16 bank;
  std::vector<uInt8> ram;
  if (!getBelow(in, 0x10000, bank) || !getValues(in, ram, kRamSize)) return false;
  std::copy(ram.begin(), ram.end(), myCartRam);
  selectBank(bank);
  return true;
}
