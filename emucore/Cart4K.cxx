/*
 * Hands the image to the 4096-byte CartridgePlain, adding only a name.
 */
#include "Cart4K.hxx"

Cartridge4K::Cartridge4K(const uInt8* image, uInt32 size) : CartridgePlain(image, size) {}

const char* Cartridge4K::name() const {
  return "Cartridge4K";
}
