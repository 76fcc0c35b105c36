/*
 * Adds only a name to the inherited banks and RAM.
 */
#include "CartF6SC.hxx"

CartridgeF6SC::CartridgeF6SC(const uInt8* image, uInt32 size) : CartridgeSC(image, size) {}

const char* CartridgeF6SC::name() const {
  return "CartridgeF6SC";
}
