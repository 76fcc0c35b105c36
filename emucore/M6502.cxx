#include "M6502.hxx"

#include "System.hxx"

M6502::M6502(uInt32 systemCyclesPerProcessorCycle)
    : myCycleMultiplier(systemCyclesPerProcessorCycle) {}

void M6502::install(System& system) { mySystem = &system; }

void M6502::reset() {
  A = X = Y = 0;
  SP = 0xFF;
  myExecStatus = 0;
  setStatusByte(0x20);
  const uInt8 low = mySystem->peek(0xFFFC);
  const uInt8 high = mySystem->peek(0xFFFD);
  PC = static_cast<uInt16>(low | (high << 8));
}

void M6502::irq() { myExecStatus |= kMaskableInterruptBit; }

void M6502::nmi() { myExecStatus |= kNonmaskableInterruptBit; }

uInt8 M6502::statusByte() const {
  return static_cast<uInt8>(N << 7 | V << 6 | 0x20 | B << 4 | D << 3 | I << 2 | (!nonZero) << 1 |
                            C);
}

void M6502::setStatusByte(uInt8 value) {
  C = value & 0x01;
  nonZero = !(value & 0x02);
  I = value & 0x04;
  D = value & 0x08;
  B = value & 0x10;
  V = value & 0x40;
  N = value & 0x80;
}
