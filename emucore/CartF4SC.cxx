/*
 * Names a cartridge whose banks and RAM its base handles.
 */
#include "CartF4SC.hxx"

CartridgeF4SC::CartridgeF4SC(const uInt8* image, uInt32 size) : CartridgeSC(image, size) {}

const char* CartridgeF4SC::name() const {
  return "CartridgeF4SC";
}
