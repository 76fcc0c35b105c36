/*
 * Combines switched ROM slices with two RAM areas held in one array, the large one first and the
 * small blocks behind it. Hot-spot accesses arrive through peek or poke and end in selectBank or
 * selectRamBlock, which record the choice and remap the pages. Install must set up the fixed upper
 * area and the system pointer before reset makes the first selections.
 */
#include "CartE7.hxx"

#include <algorithm>

#include "Assert.hxx"
#include "Serializer.hxx"

namespace {
constexpr uInt32 kSliceSize = 2048;
constexpr uInt32 kBigRamSize = 1024; // the RAM under slice 7; the blocks follow it
} // namespace

CartridgeE7::CartridgeE7(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
  randomize(myCartRam, kRamSize);
}

void CartridgeE7::reset() {
  selectRamBlock(0);
  selectBank(0);
}

void CartridgeE7::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1400) && onPageBoundary(0x1800) && onPageBoundary(0x1900) &&
              onPageBoundary(0x1A00),
          "emucore/CartE7", "CartridgeE7::install(System&)",
          "((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) && ((0x1900 & mask) == 0) && "
          "((0x1A00 & mask) == 0)");
  mapPages(pageOf(kFirstHotSpot), 0x2000, nullptr, nullptr);
  // The 0x200 skips the part of slice 7 that lies beneath the RAM block's ports.
  mapPages(0x1A00, pageOf(kFirstHotSpot), myRom + (kSlices - 1) * kSliceSize + 0x200, nullptr);
  mySegmentSlice[1] = kSlices - 1;
  reset();
}

void CartridgeE7::checkHotSpots(uInt16 address) {
  const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (kFirstHotSpot & 0xFFF));
  // Offsets 0-7 pick a slice and 8-11 a block, so 0x1FE9 selects block 1. Addresses below the
  // first hot spot wrap to large offsets and match neither range.
  if (offset < kSlices)
    selectBank(offset);
  else if (offset < kSlices + kRamBlocks)
    selectRamBlock(offset - kSlices);
}

uInt32 CartridgeE7::romOffset(uInt16 address) const {
  // Bit 11 picks the segment: 0x1A00 falls in segment 1, giving 7 * 2048 + 0x200 = 14848.
  return mySegmentSlice[(address >> 11) & 1] * kSliceSize + (address & 0x7FF);
}

// Reached for the write ports and the hot-spot page: a write port reads as the ROM beneath it.
uInt8 CartridgeE7::peek(uInt16 address) {
  checkHotSpots(address);
  return myRom[romOffset(address)];
}

void CartridgeE7::poke(uInt16 address, uInt8) {
  checkHotSpots(address);
}

uInt8* CartridgeE7::getRamBlock(int& size) {
  size = kRamSize;
  return myCartRam;
}

void CartridgeE7::selectBank(uInt16 slice) {
  mySegmentSlice[0] = slice % kSlices;
  if (mySegmentSlice[0] == kSlices - 1) {
    // Both ports map the same 1 KB, so a byte written at 0x1000 is read back at 0x1400.
    mapPages(0x1000, 0x1400, nullptr, myCartRam);
    mapPages(0x1400, 0x1800, myCartRam, nullptr);
  } else {
    // Covers both ports in one call, which also removes the write pointer left by slice 7.
    mapPages(0x1000, 0x1800, myRom + mySegmentSlice[0] * kSliceSize, nullptr);
  }
}

void CartridgeE7::selectRamBlock(uInt16 block) {
  myRamBlock = block % kRamBlocks;
  // Block 2 starts at 1024 + 2 * 256 = 1536; block 3 ends exactly at the array's end.
  uInt8* ram = myCartRam + kBigRamSize + myRamBlock * 256;
  mapPages(0x1800, 0x1900, nullptr, ram);
  mapPages(0x1900, 0x1A00, ram, nullptr);
}

// Patches the ROM of the address's slice, also under the RAM ports.
bool CartridgeE7::patchRom(uInt16 address, uInt8 value) {
  myRom[romOffset(address)] = value;
  return true;
}

uInt8* CartridgeE7::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeE7::savePiece(Serializer& out) {
  out.putInt(2);
  for (uInt16 slice : mySegmentSlice)
    out.putInt(slice);
  out.putInt(myRamBlock);
  putBytes(out, myCartRam, kRamSize);
}

bool CartridgeE7::loadPiece(Deserializer& in) {
  std::vector<uInt16> slices;
  uInt16 block;
  std::vector<uInt8> ram;
  if (!getValues(in, slices, 2) || !getBelow(in, kRamBlocks, block) ||
      !getValues(in, ram, kRamSize))
    return false;
  // Checked before anything is copied or selected, so a refused piece changes neither RAM nor
  // mapping.
  if ((!slices.empty() && slices[0] >= kSlices) || (slices.size() == 2 && slices[1] != kSlices - 1))
    return false;
  std::copy(ram.begin(), ram.end(), myCartRam);
  selectRamBlock(block);
  // An empty slice list keeps the current slice.
  if (!slices.empty()) selectBank(slices[0]);
  return true;
}
