/*
 * Names a cartridge whose two banks and RAM are inherited.
 */
#include "CartF8SC.hxx"

CartridgeF8SC::CartridgeF8SC(const uInt8* image, uInt32 size) : CartridgeSC(image, size) {}

const char* CartridgeF8SC::name() const {
  return "CartridgeF8SC";
}
