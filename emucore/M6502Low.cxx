/*
 * Gives the table-timed processor its entry point, the flow instructions its header only declares,
 * and the saving and loading of its state. execute instantiates the shared loop with this
 * variant's Core, so the functions below run from inside that loop on the Core's register copy.
 */
#include "M6502Low.hxx"

#include <exception>

#include "Deserializer.hxx"
#include "M6502Instructions.hxx"
#include "Serializer.hxx"

M6502Low::M6502Low(uInt32 systemCyclesPerProcessorCycle) : M6502(systemCyclesPerProcessorCycle) {}

// The whole dispatch, every addressing mode and operation, is inlined into this one loop.
[[gnu::flatten]] bool M6502Low::execute(uInt32 number) {
  return run<Core>(*this, number);
}

// The offset counts from the byte after the operand: at $10F0 with operand $20, PC is $10F2 and
// the target $1112, so both penalty cycles apply.
void M6502Low::Core::branch(bool taken) {
  const Int8 offset = static_cast<Int8>(peek(PC++));
  if (!taken) return;
  const uInt16 target = static_cast<uInt16>(PC + offset);
  addPenaltyCycle();
  if ((target ^ PC) & 0xFF00) addPenaltyCycle();
  PC = target;
}

// PC still points at the high operand byte when it is pushed; rts adds the missing 1.
void M6502Low::Core::jsr() {
  const uInt8 low = peek(PC++);
  peek(0x0100 | SP);
  poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  poke(0x0100 | SP--, static_cast<uInt8>(PC));
  PC = static_cast<uInt16>(low | peek(PC) << 8);
}

void M6502Low::Core::rts() {
  peek(0x0100 | SP);
  const uInt8 low = peek(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peek(0x0100 | ++SP) << 8);
  peek(PC++);
}

void M6502Low::Core::rti() {
  peek(0x0100 | SP);
  setStatusByte(peek(0x0100 | ++SP));
  const uInt8 low = peek(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peek(0x0100 | ++SP) << 8);
}

void M6502Low::Core::brk() {
  peek(PC++);
  B = true;
  poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  poke(0x0100 | SP--, static_cast<uInt8>(PC));
  poke(0x0100 | SP--, statusByte());
  I = true;
  const uInt8 low = peek(0xFFFE);
  PC = static_cast<uInt16>(low | peek(0xFFFF) << 8);
}

bool M6502Low::save(Serializer& out) {
  try {
    saveRegisters(out);
    return true;
  } catch (const std::exception&) {
    return reportSaveError();
  }
}

bool M6502Low::load(Deserializer& in) {
  try {
    if (in.getString() != name()) return false;
    // Values are collected here first, so a refused state never reaches applyRegisters.
    SavedRegisters registers;
    if (!loadRegisters(in, registers)) return false;
    applyRegisters(registers);
    return true;
  } catch (const std::exception&) {
    return reportLoadError();
  }
}
