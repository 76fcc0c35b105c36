/*
 * Decodes window accesses one by one, because each 1 KB slot can show ROM or RAM. A peek or poke
 * first updates the slot 3 lock, then splits on A12: below the window it goes on to the page's
 * former owner, inside it the slot's block register picks the byte. Writes to the register
 * addresses both set a register and reach that owner.
 */
#include "CartMC.hxx"

#include <algorithm>
#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"

namespace {
constexpr uInt32 kBlockSize = 1024;
constexpr uInt32 kLastRomBlock = 127;
constexpr uInt16 kFirstBlockRegister = 0x003C;
} // namespace

bool CartridgeMC::acceptsSize(uInt32 size) {
  if (size <= kRomSize) return true;
  std::cerr << "ERROR: A cartridge of type MC holds at most 131072 bytes; the image has " << size
            << std::endl;
  return false;
}

CartridgeMC::CartridgeMC(const uInt8* image, uInt32 size) : myCartRam(kRamSize), myRom(kRomSize) {
  require(size <= kRomSize, "emucore/CartMC", "CartridgeMC::CartridgeMC(const uInt8*, uInt32)",
          "size <= 131072");
  // A 4096-byte image starts at 131072 - 4096 = 126976 and so fills blocks 124 to 127.
  std::copy(image, image + size, myRom.end() - size);
  randomize(myCartRam.data(), kRamSize);
}

void CartridgeMC::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000) && onPageBoundary(0x1400) && onPageBoundary(0x1800) &&
              onPageBoundary(0x1C00),
          "emucore/CartMC", "CartridgeMC::install(System&)",
          "((0x1000 & mask) == 0) && ((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) && "
          "((0x1C00 & mask) == 0)");
  // Saved before the page is taken over; afterwards the lookup would return this cartridge and
  // passing on would loop.
  mySavedPageAccess = system.getPageAccess(0);
  system.setPageAccess(0, {nullptr, nullptr, this});
  mapPages(0x1000, 0x2000, nullptr, nullptr);
}

// Accesses to 0x1C00-0x1FFB and below the window leave the lock as it is.
void CartridgeMC::lockSlot3(uInt16 address) {
  const uInt16 a13 = address & 0x1FFF;
  if (a13 == 0x1FFC || a13 == 0x1FFD)
    mySlot3Forced = true;
  else if (mySlot3Forced && a13 >= 0x1000 && a13 < 0x1C00)
    mySlot3Forced = false;
}

uInt8* CartridgeMC::ramByte(uInt16 address) {
  const int slot = (address >> 10) & 3;
  const uInt8 block = myBlockRegs[slot];
  if ((mySlot3Forced && slot == 3) || (block & 0x80)) return nullptr;
  // With block 3 in slot 1, 0x1605 reads byte 3 * 512 + 5 = 1541, and a write to 0x1405 stores it.
  // The largest block, 63, ends at 32767, the last byte of the RAM.
  return &myCartRam[(block & 0x3F) * 512u + (address & 0x1FF)];
}

uInt8 CartridgeMC::peek(uInt16 address) {
  lockSlot3(address);
  if (!(address & 0x1000)) return peekThrough(mySavedPageAccess, address, mySystem->inPageMask());
  const int slot = (address >> 10) & 3;
  if (mySlot3Forced && slot == 3) return myRom[kLastRomBlock * kBlockSize + (address & 0x3FF)];
  if (myBlockRegs[slot] & 0x80)
    return myRom[(myBlockRegs[slot] & 0x7F) * kBlockSize + (address & 0x3FF)];
  // Cannot be null here: the forced slot and ROM blocks have returned above.
  uInt8* ram = ramByte(address);
  if (address & 0x200) return *ram;
  *ram = 0; // reading the write port writes 0 into the RAM
  return 0;
}

void CartridgeMC::poke(uInt16 address, uInt8 value) {
  lockSlot3(address);
  if (!(address & 0x1000)) {
    const uInt16 a13 = address & 0x1FFF;
    if (a13 >= kFirstBlockRegister && a13 < kFirstBlockRegister + kSlots)
      myBlockRegs[a13 - kFirstBlockRegister] = value;
    pokeThrough(mySavedPageAccess, address, value, mySystem->inPageMask());
    return;
  }
  uInt8* ram = ramByte(address);
  if (ram && !(address & 0x200)) *ram = value;
}

uInt8* CartridgeMC::getRamBlock(int& size) {
  size = kRamSize;
  return myCartRam.data();
}

uInt8* CartridgeMC::romImage(int& size) {
  size = kRomSize;
  return myRom.data();
}

void CartridgeMC::savePiece(Serializer& out) {
  putBytes(out, myBlockRegs, kSlots);
  putBytes(out, myCartRam.data(), kRamSize);
}

bool CartridgeMC::loadPiece(Deserializer& in) {
  std::vector<uInt8> registers, ram;
  // Both parts are read before either is copied, so a failed load leaves the registers and RAM
  // unchanged.
  if (!getValues(in, registers, kSlots) || !getValues(in, ram, kRamSize)) return false;
  std::copy(registers.begin(), registers.end(), myBlockRegs);
  std::copy(ram.begin(), ram.end(), myCartRam.begin());
  return true;
}
