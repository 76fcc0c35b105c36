#include "M6502High.hxx"

#include <exception>

#include "Deserializer.hxx"
#include "M6502Instructions.hxx"
#include "Serializer.hxx"

M6502High::M6502High(uInt32 systemCyclesPerProcessorCycle) : M6502(systemCyclesPerProcessorCycle) {}

// The whole dispatch, every addressing mode and operation, is inlined into this one loop.
[[gnu::flatten]] bool M6502High::execute(uInt32 number) {
  return run<Core>(*this, number);
}

// Taken: a read at PC, and on a page crossing one more at the old page with the new low byte.
void M6502High::Core::branch(bool taken) {
  const Int8 offset = static_cast<Int8>(fetchOperand());
  if (!taken) return;
  peekNext(PC);
  const uInt16 target = static_cast<uInt16>(PC + offset);
  if ((target ^ PC) & 0xFF00) peek((PC & 0xFF00) | (target & 0x00FF));
  PC = target;
}

void M6502High::Core::jsr() {
  const uInt8 low = fetchOperand();
  peek(0x0100 | SP);
  poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  poke(0x0100 | SP--, static_cast<uInt8>(PC));
  PC = static_cast<uInt16>(low | peek(PC) << 8);
}

void M6502High::Core::rts() {
  peekNext(PC);
  peek(0x0100 | SP);
  const uInt8 low = peek(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peek(0x0100 | ++SP) << 8);
  peek(PC++);
}

void M6502High::Core::rti() {
  peekNext(PC);
  peek(0x0100 | SP);
  setStatusByte(peek(0x0100 | ++SP));
  const uInt8 low = peek(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peek(0x0100 | ++SP) << 8);
}

void M6502High::Core::brk() {
  fetchOperand();
  B = true;
  poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  poke(0x0100 | SP--, static_cast<uInt8>(PC));
  poke(0x0100 | SP--, statusByte());
  I = true;
  const uInt8 low = peek(0xFFFE);
  PC = static_cast<uInt16>(low | peek(0xFFFF) << 8);
}

bool M6502High::save(Serializer& out) {
  try {
    saveRegisters(out);
    out.putInt(static_cast<Int32>(myDistinctAccesses));
    out.putInt(myLastAccessAddress);
    return true;
  } catch (const std::exception&) {
    return reportSaveError();
  }
}

bool M6502High::load(Deserializer& in) {
  try {
    if (in.getString() != name()) return false;
    SavedRegisters registers;
    if (!loadRegisters(in, registers)) return false;
    const uInt32 distinct = static_cast<uInt32>(in.getInt());
    const Int32 last = in.getInt();
    if (in.failed() || last < 0 || last > 0xFFFF) return false;
    applyRegisters(registers);
    myDistinctAccesses = distinct;
    myLastAccessAddress = static_cast<uInt16>(last);
    return true;
  } catch (const std::exception&) {
    return reportLoadError();
  }
}
