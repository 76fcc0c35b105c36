/*
 * Names a cartridge whose three banks and RAM are inherited.
 */
#include "CartFASC.hxx"

CartridgeFASC::CartridgeFASC(const uInt8* image, uInt32 size) : CartridgeSC(image, size) {}

const char* CartridgeFASC::name() const {
  return "CartridgeFASC";
}
