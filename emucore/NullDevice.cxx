/*
 * Handles stray accesses by printing the address in hexadecimal and returning, so the emulated
 * program keeps running.
 */
#include "NullDevice.hxx"

#include <iostream>

uInt8 NullDevice::peek(uInt16 address) {
  std::cerr << std::hex << "NullDevice: peek(" << address << ")" << std::endl;
  return 0;
}

void NullDevice::poke(uInt16 address, uInt8 value) {
  std::cerr << std::hex << "NullDevice: poke(" << address << "," << static_cast<char>(value) << ")"
            << std::endl;
}
