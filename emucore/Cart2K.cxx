/*
 * Hands the image to the 2048-byte CartridgePlain, adding only a name.
 */
#include "Cart2K.hxx"

Cartridge2K::Cartridge2K(const uInt8* image, uInt32 size) : CartridgePlain(image, size) {}

const char* Cartridge2K::name() const {
  return "Cartridge2K";
}
