/*
 * Names a cartridge that leaves all bank switching to its base.
 */
#include "CartF6.hxx"

CartridgeF6::CartridgeF6(const uInt8* image, uInt32 size) : CartridgeHotSpots(image, size) {}

const char* CartridgeF6::name() const {
  return "CartridgeF6";
}
