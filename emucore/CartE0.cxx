/*
 * Switches small ROM slices into a segmented window by remapping pages. The slice numbers and the
 * page map change together in selectSlice, so romOffset finds the same byte that a mapped read
 * would. Peek and poke look for hot spots, and a restore replays its slices through selectSlice.
 */
#include "CartE0.hxx"

#include "Assert.hxx"
#include "Serializer.hxx"

CartridgeE0::CartridgeE0(const uInt8* image, uInt32 size) {
  copyImage(myRom, kRomSize, image, size);
}

void CartridgeE0::reset() {
  for (int segment = 0; segment < 3; ++segment)
    selectSlice(segment, static_cast<uInt16>(4 + segment));
}

void CartridgeE0::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1000) && onPageBoundary(0x1400) && onPageBoundary(0x1800) &&
              onPageBoundary(0x1C00),
          "emucore/CartE0", "CartridgeE0::install(System&)",
          "((0x1000 & mask) == 0) && ((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) && "
          "((0x1C00 & mask) == 0)");
  mySegmentSlice[3] = kSlices - 1;
  mapPages(0x1C00, pageOf(kFirstHotSpot), myRom + (kSlices - 1) * 1024, nullptr);
  // Left without pointers so that accesses here reach peek and poke; direct mapping would bypass
  // the hot spots.
  mapPages(pageOf(kFirstHotSpot), 0x2000, nullptr, nullptr);
  reset();
}

void CartridgeE0::checkHotSpots(uInt16 address) {
  // Below the first hot spot the subtraction wraps to a large value: 0x1000 gives 0xF020, which
  // fails the range test.
  const uInt16 offset = static_cast<uInt16>((address & 0xFFF) - (kFirstHotSpot & 0xFFF));
  // For 0x1FEA the offset is 10, which puts slice 2 into segment 1.
  if (offset <= kLastHotSpot - kFirstHotSpot) selectSlice(offset >> 3, offset & 7);
}

void CartridgeE0::selectSlice(int segment, uInt16 slice) {
  mySegmentSlice[segment] = slice;
  const uInt16 first = static_cast<uInt16>(0x1000 + segment * 1024);
  mapPages(first, first + 1024u, myRom + slice * 1024, nullptr);
}

uInt32 CartridgeE0::romOffset(uInt16 address) const {
  // With slice 5 in segment 1, 0x1405 gives 5 * 1024 + 5 = 5125.
  return mySegmentSlice[(address >> 10) & 3] * 1024u + (address & 0x3FF);
}

uInt8 CartridgeE0::peek(uInt16 address) {
  checkHotSpots(address);
  return myRom[romOffset(address)];
}

void CartridgeE0::poke(uInt16 address, uInt8) {
  checkHotSpots(address);
}

bool CartridgeE0::patchRom(uInt16 address, uInt8 value) {
  myRom[romOffset(address)] = value;
  return true;
}

uInt8* CartridgeE0::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeE0::savePiece(Serializer& out) {
  out.putInt(kSegments);
  for (uInt16 slice : mySegmentSlice)
    out.putInt(slice);
}

bool CartridgeE0::loadPiece(Deserializer& in) {
  std::vector<uInt16> slices;
  if (!getValues(in, slices, kSegments)) return false;
  // Every slice is checked before the first is selected, so a refused piece leaves the mapping
  // alone.
  for (size_t segment = 0; segment < slices.size(); ++segment)
    if (slices[segment] >= kSlices || (segment == 3 && slices[segment] != kSlices - 1))
      return false;
  // Segment 3 is skipped because selectSlice would map over the hot-spot page.
  for (size_t segment = 0; segment < slices.size() && segment < 3; ++segment)
    selectSlice(static_cast<int>(segment), slices[segment]);
  return true;
}
