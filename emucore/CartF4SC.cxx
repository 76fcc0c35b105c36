#include "CartF4SC.hxx"

#include <algorithm>

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeF4SC::CartridgeF4SC(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
  randomize(myCartRam, kRamSize);
}

void CartridgeF4SC::reset() {
  selectBank(kStartBank);
}

void CartridgeF4SC::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(kReadPort) && onPageBoundary(kFirstBankPage), "emucore/CartF4SC",
          "CartridgeF4SC::install(System&)", "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)");
  mapPages(pageOf(kFirstHotSpot), 0x2000, nullptr, nullptr);
  mapPages(0x1000, kReadPort, nullptr, myCartRam);
  mapPages(kReadPort, kFirstBankPage, myCartRam, nullptr);
  selectBank(kStartBank);
}

void CartridgeF4SC::checkHotSpots(uInt16 address) {
  const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (kFirstHotSpot & 0xFFF));
  if (offset < kBanks) selectBank(offset);
}

// Reached for the write port and the hot-spot page: a read of the write port shows the ROM
// and leaves the RAM alone.
uInt8 CartridgeF4SC::peek(uInt16 address) {
  checkHotSpots(address);
  return myRom[myBank * 4096 + (address & 0xFFF)];
}

// Reached for the read port and the ROM pages, where writes change nothing.
void CartridgeF4SC::poke(uInt16 address, uInt8) {
  checkHotSpots(address);
}

uInt8* CartridgeF4SC::getRamBlock(int& size) {
  size = kRamSize;
  return myCartRam;
}

void CartridgeF4SC::selectBank(uInt16 bank) {
  myBank = bank % kBanks;
  mapPages(kFirstBankPage, pageOf(kFirstHotSpot), myRom + myBank * 4096 + (kFirstBankPage & 0xFFF),
           nullptr);
}

// Patches the ROM, also under the RAM ports.
bool CartridgeF4SC::patchRom(uInt16 address, uInt8 value) {
  myRom[myBank * 4096 + (address & 0xFFF)] = value;
  return true;
}

uInt8* CartridgeF4SC::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeF4SC::savePiece(Serializer& out) {
  out.putInt(myBank);
  putBytes(out, myCartRam, kRamSize);
}

bool CartridgeF4SC::loadPiece(Deserializer& in) {
  uInt16 bank;
  std::vector<uInt8> ram;
  if (!getBelow(in, kBanks, bank) || !getValues(in, ram, kRamSize)) return false;
  std::copy(ram.begin(), ram.end(), myCartRam);
  selectBank(bank);
  return true;
}
