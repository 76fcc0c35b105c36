/*
 * Serves a small ROM and a RAM with separate read and write ports mostly through the page map. The
 * constructor fills both arrays, and install maps pages straight onto them. Because those pages
 * point into the object's own arrays, a restore refills the RAM in place and needs no remapping;
 * saved state leaves the ROM out.
 */
#include "CartCV.hxx"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"

bool CartridgeCV::acceptsSize(uInt32 size) {
  if (size == 2048 || size == 4096) return true;
  std::cerr << "ERROR: A cartridge of type CV needs an image of 2048 or 4096 bytes; the image has "
            << size << std::endl;
  return false;
}

CartridgeCV::CartridgeCV(const uInt8* image, uInt32 size) {
  require(size == 2048 || size == 4096, "emucore/CartCV",
          "CartridgeCV::CartridgeCV(const uInt8*, uInt32)", "(size == 2048) || (size == 4096)");
  if (size == 4096) {
    // Bytes 1024-2047 of such an image are copied nowhere.
    std::memcpy(myRom, image + 2048, kRomSize);
    std::memcpy(myCartRam, image, kRamSize);
  } else {
    std::memcpy(myRom, image, kRomSize);
    randomize(myCartRam, kRamSize);
  }
}

void CartridgeCV::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(0x1800), "emucore/CartCV", "CartridgeCV::install(System&)",
          "(0x1800 & mask) == 0");
  mapPages(0x1800, 0x2000, myRom, nullptr);
  mapPages(0x1000, 0x1400, myCartRam, nullptr);
  mapPages(0x1400, 0x1800, nullptr, myCartRam);
}

// Reached for the write port, which reads as the ROM.
uInt8 CartridgeCV::peek(uInt16 address) {
  // The 2 KB mask drops the window base, so 0x1400 reads ROM byte 0x400.
  return myRom[address & 0x7FF];
}

uInt8* CartridgeCV::getRamBlock(int& size) {
  size = kRamSize;
  return myCartRam;
}

bool CartridgeCV::patchRom(uInt16 address, uInt8 value) {
  myRom[address & 0x7FF] = value;
  return true;
}

uInt8* CartridgeCV::romImage(int& size) {
  size = kRomSize;
  return myRom;
}

void CartridgeCV::savePiece(Serializer& out) {
  putBytes(out, myCartRam, kRamSize);
}

bool CartridgeCV::loadPiece(Deserializer& in) {
  std::vector<uInt8> ram;
  if (!getValues(in, ram, kRamSize)) return false;
  std::copy(ram.begin(), ram.end(), myCartRam);
  return true;
}
