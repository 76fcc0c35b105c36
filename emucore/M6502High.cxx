#include "M6502High.hxx"

#include <algorithm>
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
  if ((target ^ PC) & 0xFF00)
    peek((PC & 0xFF00) | (target & 0x00FF));
  else if (offset == -5 && IR == 0xD0)
    skipWaitTurns(target);
  PC = target;
}

// A wait for a device's value: LDA, LDX or LDY absolute, then this BNE back to it, all in
// memory. While the device promises reads that change nothing and are never 0, a turn of the
// loop changes only the clock, the access counts (seven distinct accesses) and the budget, so
// whole turns are counted instead of run. At least one instruction of the budget is left, so
// the loop's next turn runs and leaves the registers as they would be.
void M6502High::Core::skipWaitTurns(uInt16 loop) {
  const auto codeAt = [&](uInt16 i, uInt8& byte) {
    return mySystem.peekDirect(static_cast<uInt16>((loop + i) & mySystem.busMask()), byte);
  };
  uInt8 code[6];
  if (!codeAt(0, code[0]) || (code[0] != 0xAD && code[0] != 0xAE && code[0] != 0xAC)) return;
  for (uInt16 i = 1; i < 6; ++i)
    if (!codeAt(i, code[i])) return;
  const uInt16 address = static_cast<uInt16>(code[1] | code[2] << 8);
  uInt8 value;
  if (mySystem.peekDirect(address & mySystem.busMask(), value)) return;
  const uInt32 quiet = mySystem.deviceAt(address).quietNonzeroReads(address);
  // The next turn reads the device on its fourth access, each turn later seven accesses on.
  const uInt32 read = 4 * myCycleMultiplier, turn = 7 * myCycleMultiplier;
  if (quiet < read || myCpu.myBudget < 4) return;
  const uInt32 turns = std::min((quiet - read) / turn + 1, (myCpu.myBudget - 2) / 2);
  myCycles += turns * turn;
  myDistinct += 7 * turns;
  myCpu.myBudget -= 2 * turns;
}

void M6502High::Core::jsr() {
  const uInt8 low = fetchOperand();
  peek(0x0100 | SP);
  pokeAgain(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  pokeOther(0x0100 | SP--, static_cast<uInt8>(PC));
  PC = static_cast<uInt16>(low | peek(PC) << 8);
}

void M6502High::Core::rts() {
  peekNext(PC);
  peek(0x0100 | SP);
  const uInt8 low = peekOther(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peekOther(0x0100 | ++SP) << 8);
  peek(PC++);
}

void M6502High::Core::rti() {
  peekNext(PC);
  peek(0x0100 | SP);
  setStatusByte(peekOther(0x0100 | ++SP));
  const uInt8 low = peekOther(0x0100 | ++SP);
  PC = static_cast<uInt16>(low | peekOther(0x0100 | ++SP) << 8);
}

void M6502High::Core::brk() {
  fetchOperand();
  B = true;
  poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
  pokeOther(0x0100 | SP--, static_cast<uInt8>(PC));
  pokeOther(0x0100 | SP--, statusByte());
  I = true;
  const uInt8 low = peek(0xFFFE);
  PC = static_cast<uInt16>(low | peekOther(0xFFFF) << 8);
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
