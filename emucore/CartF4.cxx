/*
 * Names a cartridge whose bank switching is all inherited.
 */
#include "CartF4.hxx"

CartridgeF4::CartridgeF4(const uInt8* image, uInt32 size) : CartridgeHotSpots(image, size) {}

const char* CartridgeF4::name() const {
  return "CartridgeF4";
}
