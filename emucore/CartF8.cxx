/*
 * Adds only a name to the inherited two-bank switching.
 */
#include "CartF8.hxx"

CartridgeF8::CartridgeF8(const uInt8* image, uInt32 size) : CartridgeHotSpots(image, size) {}

const char* CartridgeF8::name() const {
  return "CartridgeF8";
}
