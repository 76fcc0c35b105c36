/*
 * Runs 6502 instructions in counted batches and turns each opcode byte into one call on the
 * variant's Core. run builds a Core from the CPU's registers, alternates fetchOpcode and dispatch
 * until myBudget reaches zero, copies the registers back and only then acts on the interrupt, stop
 * and fatal error bits in myExecStatus. dispatch takes its opcode from the Core's IR, so a fetch
 * has to come before each call. Register changes stay in the Core while a batch runs, so the
 * registers in the CPU object are out of date until the batch ends.
 */
#ifndef M6502_INSTRUCTIONS_HXX
#define M6502_INSTRUCTIONS_HXX

// The instruction set as one map from opcode to addressing mode and operation, and the
// execute loop; included by the two variants, whose Core supplies the modes' bus accesses:
//   read(mode, op)    operand read, then op(value)
//   write(mode, op)   op(address) gives the byte stored
//   modify(mode, op)  read, op(value) gives the byte written back
//   implied(op), push(op), pull(op), branch(taken), jump(mode), jsr(), rts(), rti(), brk(),
//   halt()

#include "M6502.hxx"

// Returns true when the requested instructions have been run or a stop was asked for, and false
// when the fatal error bit ends the run. The argument cpu must be this same object under its
// variant's type: the Core starts from the registers of cpu, while the counters, the status and
// the final register copy belong to this.
template <class Core, class Cpu> bool M6502::run(Cpu& cpu, uInt32 number) {
  // Drops stop and interrupt bits left from before the call but keeps the fatal error bit. A
  // processor halted by an opcode such as 0x02 therefore stays halted: the status is non-zero, the
  // batch is skipped and the call returns false.
  myExecStatus &= kFatalErrorBit;
  for (;;) {
    // The test for zero matters because the loop below decrements before it compares: a budget of
    // 0 would wrap to the largest uInt32 and run on almost without end.
    if (number != 0 && myExecStatus == 0) {
      // A new Core for each batch picks up the register values as they stand now, including
      // changes made by serviceInterrupt after the batch before.
      Core core(cpu);
      myBudget = number;
      // Zero here means that nothing is owed. A value found in myHeld after the loop is the number
      // of instructions still to be run.
      myHeld = 0;
      do {
        // Sets IR, which dispatch switches on, and in M6502Low also moves PC past the opcode, so
        // that the addressing modes find their operand bytes at PC.
        core.fetchOpcode();
        // The dispatch twice, so that each copy knows whether the code is direct memory.
        if (core.codeIsDirect())
          dispatch(core);
        else
          dispatch(core);
      } while (--myBudget != 0);
      // The loop tests myBudget alone, so a status bit set during an instruction is acted on only
      // after the budget has run out. Whatever was put into myHeld meanwhile becomes the count for
      // the next pass.
      number = myHeld;
      myHeld = 0;
      // Copies only the register part of the Core. It has to come before serviceInterrupt, which
      // is a call on this object and not on the Core; without it the work of the whole batch would
      // be lost.
      static_cast<M6502Registers&>(*this) = core;
    }
    // The loop depends on this call to clear the interrupt bits. If one stayed set with number
    // above 0, the batch would be skipped on each pass and the loop would never end.
    if (myExecStatus & (kMaskableInterruptBit | kNonmaskableInterruptBit)) serviceInterrupt();
    // Tested before the fatal bit, so a stop that comes together with a fatal error still returns
    // true. The fatal bit survives the mask at the top of the next call, which then returns false.
    if (myExecStatus & kStopBit) return true;
    if (myExecStatus & kFatalErrorBit) return false;
    // With number = 3 and nothing held, myBudget goes 3, 2, 1, 0, number becomes 0 and the call
    // ends here. With 2 left in myHeld, the loop goes round and runs those 2 after any interrupt
    // has been serviced.
    if (number == 0) return true;
  }
}

// clang-format off
template <class Core> void M6502::dispatch(Core& cpu) {
  // All 256 byte values have a case, so there is no default. The modes are empty tag objects that
  // select an overload of the Core's address function, and op carries the operation as a template
  // argument, so both are settled at compile time.
  switch (cpu.IR) {
    case 0x00: return cpu.brk();
    case 0x01: return cpu.read(IndirectX{}, op<&M6502::ORA>);
    // In M6502Low this requests the fatal error bit, which makes run return false. The same holds
    // for the opcodes ending in 2 in every row except 8, A, C and E, where they take an immediate
    // operand.
    case 0x02: return cpu.halt();
    case 0x03: return cpu.modify(IndirectX{}, op<&M6502::slo>);
    // This nop goes through read, unlike the implied NOP, because it has operand bytes. PC must
    // move past them, or they would be fetched as the next opcode.
    case 0x04: return cpu.read(ZeroPage{}, op<&M6502::nop>);
    case 0x05: return cpu.read(ZeroPage{}, op<&M6502::ORA>);
    case 0x06: return cpu.modify(ZeroPage{}, op<&M6502::ASL>);
    case 0x07: return cpu.modify(ZeroPage{}, op<&M6502::slo>);
    case 0x08: return cpu.push(op<&M6502::PHP>);
    case 0x09: return cpu.read(Immediate{}, op<&M6502::ORA>);
    // Accumulator selects a separate overload of modify: in M6502Low, A is passed through the
    // operation and no bus access is made.
    case 0x0A: return cpu.modify(Accumulator{}, op<&M6502::ASL>);
    case 0x0B: return cpu.read(Immediate{}, op<&M6502::anc>);
    case 0x0C: return cpu.read(Absolute{}, op<&M6502::nop>);
    case 0x0D: return cpu.read(Absolute{}, op<&M6502::ORA>);
    case 0x0E: return cpu.modify(Absolute{}, op<&M6502::ASL>);
    case 0x0F: return cpu.modify(Absolute{}, op<&M6502::slo>);

    // The flag is evaluated here, before the Core handles the offset. The eight branches come in
    // pairs 0x20 apart: the lower opcode branches on N, V, C or Z clear, or for Z the lower one on
    // not equal, and the higher on the opposite.
    case 0x10: return cpu.branch(!cpu.N);
    case 0x11: return cpu.read(IndirectY{}, op<&M6502::ORA>);
    case 0x12: return cpu.halt();
    case 0x13: return cpu.modify(IndirectY{}, op<&M6502::slo>);
    case 0x14: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0x15: return cpu.read(ZeroPageX{}, op<&M6502::ORA>);
    case 0x16: return cpu.modify(ZeroPageX{}, op<&M6502::ASL>);
    case 0x17: return cpu.modify(ZeroPageX{}, op<&M6502::slo>);
    case 0x18: return cpu.implied(op<&M6502::CLC>);
    case 0x19: return cpu.read(AbsoluteY{}, op<&M6502::ORA>);
    case 0x1A: return cpu.implied(op<&M6502::NOP>);
    case 0x1B: return cpu.modify(AbsoluteY{}, op<&M6502::slo>);
    case 0x1C: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    // An indexed read can cost a cycle more. In M6502Low, base 0x12F0 with X = 0x20 gives 0x1310;
    // the high byte changes from 0x12 to 0x13, so the penalty is added.
    case 0x1D: return cpu.read(AbsoluteX{}, op<&M6502::ORA>);
    // In M6502Low, modify asks for its address as a write, so a carry into the high byte adds no
    // penalty; the cycle table has to hold the full cost.
    case 0x1E: return cpu.modify(AbsoluteX{}, op<&M6502::ASL>);
    case 0x1F: return cpu.modify(AbsoluteX{}, op<&M6502::slo>);

    case 0x20: return cpu.jsr();
    case 0x21: return cpu.read(IndirectX{}, op<&M6502::AND>);
    case 0x22: return cpu.halt();
    case 0x23: return cpu.modify(IndirectX{}, op<&M6502::rla>);
    case 0x24: return cpu.read(ZeroPage{}, op<&M6502::BIT>);
    case 0x25: return cpu.read(ZeroPage{}, op<&M6502::AND>);
    case 0x26: return cpu.modify(ZeroPage{}, op<&M6502::ROL>);
    case 0x27: return cpu.modify(ZeroPage{}, op<&M6502::rla>);
    // In M6502Low a pull reads the stack twice: with SP = 0xFD it reads 0x01FD and discards it,
    // then moves SP to 0xFE and hands the byte at 0x01FE to the operation.
    case 0x28: return cpu.pull(op<&M6502::PLP>);
    case 0x29: return cpu.read(Immediate{}, op<&M6502::AND>);
    case 0x2A: return cpu.modify(Accumulator{}, op<&M6502::ROL>);
    case 0x2B: return cpu.read(Immediate{}, op<&M6502::anc>);
    case 0x2C: return cpu.read(Absolute{}, op<&M6502::BIT>);
    case 0x2D: return cpu.read(Absolute{}, op<&M6502::AND>);
    case 0x2E: return cpu.modify(Absolute{}, op<&M6502::ROL>);
    case 0x2F: return cpu.modify(Absolute{}, op<&M6502::rla>);

    case 0x30: return cpu.branch(cpu.N);
    case 0x31: return cpu.read(IndirectY{}, op<&M6502::AND>);
    case 0x32: return cpu.halt();
    case 0x33: return cpu.modify(IndirectY{}, op<&M6502::rla>);
    case 0x34: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0x35: return cpu.read(ZeroPageX{}, op<&M6502::AND>);
    case 0x36: return cpu.modify(ZeroPageX{}, op<&M6502::ROL>);
    case 0x37: return cpu.modify(ZeroPageX{}, op<&M6502::rla>);
    case 0x38: return cpu.implied(op<&M6502::SEC>);
    case 0x39: return cpu.read(AbsoluteY{}, op<&M6502::AND>);
    case 0x3A: return cpu.implied(op<&M6502::NOP>);
    case 0x3B: return cpu.modify(AbsoluteY{}, op<&M6502::rla>);
    case 0x3C: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    case 0x3D: return cpu.read(AbsoluteX{}, op<&M6502::AND>);
    case 0x3E: return cpu.modify(AbsoluteX{}, op<&M6502::ROL>);
    case 0x3F: return cpu.modify(AbsoluteX{}, op<&M6502::rla>);

    case 0x40: return cpu.rti();
    case 0x41: return cpu.read(IndirectX{}, op<&M6502::EOR>);
    case 0x42: return cpu.halt();
    case 0x43: return cpu.modify(IndirectX{}, op<&M6502::sre>);
    case 0x44: return cpu.read(ZeroPage{}, op<&M6502::nop>);
    case 0x45: return cpu.read(ZeroPage{}, op<&M6502::EOR>);
    case 0x46: return cpu.modify(ZeroPage{}, op<&M6502::LSR>);
    case 0x47: return cpu.modify(ZeroPage{}, op<&M6502::sre>);
    case 0x48: return cpu.push(op<&M6502::PHA>);
    case 0x49: return cpu.read(Immediate{}, op<&M6502::EOR>);
    case 0x4A: return cpu.modify(Accumulator{}, op<&M6502::LSR>);
    case 0x4B: return cpu.read(Immediate{}, op<&M6502::asr>);
    // jump uses the address from the mode as the new PC and reads no operand there, which is why
    // it is not a read.
    case 0x4C: return cpu.jump(Absolute{});
    case 0x4D: return cpu.read(Absolute{}, op<&M6502::EOR>);
    case 0x4E: return cpu.modify(Absolute{}, op<&M6502::LSR>);
    case 0x4F: return cpu.modify(Absolute{}, op<&M6502::sre>);

    case 0x50: return cpu.branch(!cpu.V);
    case 0x51: return cpu.read(IndirectY{}, op<&M6502::EOR>);
    case 0x52: return cpu.halt();
    case 0x53: return cpu.modify(IndirectY{}, op<&M6502::sre>);
    case 0x54: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0x55: return cpu.read(ZeroPageX{}, op<&M6502::EOR>);
    case 0x56: return cpu.modify(ZeroPageX{}, op<&M6502::LSR>);
    case 0x57: return cpu.modify(ZeroPageX{}, op<&M6502::sre>);
    case 0x58: return cpu.implied(op<&M6502::CLI>);
    case 0x59: return cpu.read(AbsoluteY{}, op<&M6502::EOR>);
    case 0x5A: return cpu.implied(op<&M6502::NOP>);
    case 0x5B: return cpu.modify(AbsoluteY{}, op<&M6502::sre>);
    case 0x5C: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    case 0x5D: return cpu.read(AbsoluteX{}, op<&M6502::EOR>);
    case 0x5E: return cpu.modify(AbsoluteX{}, op<&M6502::LSR>);
    case 0x5F: return cpu.modify(AbsoluteX{}, op<&M6502::sre>);

    case 0x60: return cpu.rts();
    case 0x61: return cpu.read(IndirectX{}, op<&M6502::ADC>);
    case 0x62: return cpu.halt();
    case 0x63: return cpu.modify(IndirectX{}, op<&M6502::rra>);
    case 0x64: return cpu.read(ZeroPage{}, op<&M6502::nop>);
    case 0x65: return cpu.read(ZeroPage{}, op<&M6502::ADC>);
    case 0x66: return cpu.modify(ZeroPage{}, op<&M6502::ROR>);
    case 0x67: return cpu.modify(ZeroPage{}, op<&M6502::rra>);
    case 0x68: return cpu.pull(op<&M6502::PLA>);
    case 0x69: return cpu.read(Immediate{}, op<&M6502::ADC>);
    case 0x6A: return cpu.modify(Accumulator{}, op<&M6502::ROR>);
    case 0x6B: return cpu.read(Immediate{}, op<&M6502::arr>);
    case 0x6C: return cpu.jump(Indirect{});
    case 0x6D: return cpu.read(Absolute{}, op<&M6502::ADC>);
    case 0x6E: return cpu.modify(Absolute{}, op<&M6502::ROR>);
    case 0x6F: return cpu.modify(Absolute{}, op<&M6502::rra>);

    case 0x70: return cpu.branch(cpu.V);
    case 0x71: return cpu.read(IndirectY{}, op<&M6502::ADC>);
    case 0x72: return cpu.halt();
    case 0x73: return cpu.modify(IndirectY{}, op<&M6502::rra>);
    case 0x74: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0x75: return cpu.read(ZeroPageX{}, op<&M6502::ADC>);
    case 0x76: return cpu.modify(ZeroPageX{}, op<&M6502::ROR>);
    case 0x77: return cpu.modify(ZeroPageX{}, op<&M6502::rra>);
    case 0x78: return cpu.implied(op<&M6502::SEI>);
    case 0x79: return cpu.read(AbsoluteY{}, op<&M6502::ADC>);
    case 0x7A: return cpu.implied(op<&M6502::NOP>);
    case 0x7B: return cpu.modify(AbsoluteY{}, op<&M6502::rra>);
    case 0x7C: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    case 0x7D: return cpu.read(AbsoluteX{}, op<&M6502::ADC>);
    case 0x7E: return cpu.modify(AbsoluteX{}, op<&M6502::ROR>);
    case 0x7F: return cpu.modify(AbsoluteX{}, op<&M6502::rra>);

    case 0x80: return cpu.read(Immediate{}, op<&M6502::nop>);
    // write works out the address first and then asks the operation for the byte, so the target is
    // never read. That matters for hardware registers, where a read can have side effects.
    case 0x81: return cpu.write(IndirectX{}, op<&M6502::STA>);
    case 0x82: return cpu.read(Immediate{}, op<&M6502::nop>);
    case 0x83: return cpu.write(IndirectX{}, op<&M6502::sax>);
    case 0x84: return cpu.write(ZeroPage{}, op<&M6502::STY>);
    case 0x85: return cpu.write(ZeroPage{}, op<&M6502::STA>);
    case 0x86: return cpu.write(ZeroPage{}, op<&M6502::STX>);
    case 0x87: return cpu.write(ZeroPage{}, op<&M6502::sax>);
    case 0x88: return cpu.implied(op<&M6502::DEY>);
    case 0x89: return cpu.read(Immediate{}, op<&M6502::nop>);
    case 0x8A: return cpu.implied(op<&M6502::TXA>);
    case 0x8B: return cpu.read(Immediate{}, op<&M6502::ane>);
    case 0x8C: return cpu.write(Absolute{}, op<&M6502::STY>);
    case 0x8D: return cpu.write(Absolute{}, op<&M6502::STA>);
    case 0x8E: return cpu.write(Absolute{}, op<&M6502::STX>);
    case 0x8F: return cpu.write(Absolute{}, op<&M6502::sax>);

    case 0x90: return cpu.branch(!cpu.C);
    case 0x91: return cpu.write(IndirectY{}, op<&M6502::STA>);
    case 0x92: return cpu.halt();
    // Here the address passed to the operation counts: on the real chip, the byte stored by this
    // group of opcodes depends on the high byte of the target as well as on registers.
    case 0x93: return cpu.write(IndirectY{}, op<&M6502::sha>);
    case 0x94: return cpu.write(ZeroPageX{}, op<&M6502::STY>);
    // Zero page indexing stays in page zero: in M6502Low, operand 0xF0 with X = 0x20 is cut to 8
    // bits and gives 0x10, not 0x110.
    case 0x95: return cpu.write(ZeroPageX{}, op<&M6502::STA>);
    // Indexed by Y where the neighbouring columns use X, since X is the register being stored. The
    // loads of X at 0xB6 and 0xBE follow the same rule.
    case 0x96: return cpu.write(ZeroPageY{}, op<&M6502::STX>);
    case 0x97: return cpu.write(ZeroPageY{}, op<&M6502::sax>);
    case 0x98: return cpu.implied(op<&M6502::TYA>);
    case 0x99: return cpu.write(AbsoluteY{}, op<&M6502::STA>);
    case 0x9A: return cpu.implied(op<&M6502::TXS>);
    case 0x9B: return cpu.write(AbsoluteY{}, op<&M6502::shs>);
    case 0x9C: return cpu.write(AbsoluteX{}, op<&M6502::shy>);
    case 0x9D: return cpu.write(AbsoluteX{}, op<&M6502::STA>);
    case 0x9E: return cpu.write(AbsoluteY{}, op<&M6502::shx>);
    case 0x9F: return cpu.write(AbsoluteY{}, op<&M6502::sha>);

    case 0xA0: return cpu.read(Immediate{}, op<&M6502::LDY>);
    // X is added to the pointer's location, not to the address it holds. In M6502Low, operand 0xFE
    // with X = 1 takes the low byte from 0xFF and the high byte from 0x00, as the pointer wraps
    // within page zero.
    case 0xA1: return cpu.read(IndirectX{}, op<&M6502::LDA>);
    case 0xA2: return cpu.read(Immediate{}, op<&M6502::LDX>);
    case 0xA3: return cpu.read(IndirectX{}, op<&M6502::lax>);
    case 0xA4: return cpu.read(ZeroPage{}, op<&M6502::LDY>);
    case 0xA5: return cpu.read(ZeroPage{}, op<&M6502::LDA>);
    case 0xA6: return cpu.read(ZeroPage{}, op<&M6502::LDX>);
    case 0xA7: return cpu.read(ZeroPage{}, op<&M6502::lax>);
    case 0xA8: return cpu.implied(op<&M6502::TAY>);
    case 0xA9: return cpu.read(Immediate{}, op<&M6502::LDA>);
    case 0xAA: return cpu.implied(op<&M6502::TAX>);
    case 0xAB: return cpu.read(Immediate{}, op<&M6502::lxa>);
    case 0xAC: return cpu.read(Absolute{}, op<&M6502::LDY>);
    case 0xAD: return cpu.read(Absolute{}, op<&M6502::LDA>);
    case 0xAE: return cpu.read(Absolute{}, op<&M6502::LDX>);
    case 0xAF: return cpu.read(Absolute{}, op<&M6502::lax>);

    case 0xB0: return cpu.branch(cpu.C);
    // Y is added after the pointer has been read, so this read can cross a page and take the
    // penalty cycle, which the store at 0x91 does not.
    case 0xB1: return cpu.read(IndirectY{}, op<&M6502::LDA>);
    case 0xB2: return cpu.halt();
    case 0xB3: return cpu.read(IndirectY{}, op<&M6502::lax>);
    case 0xB4: return cpu.read(ZeroPageX{}, op<&M6502::LDY>);
    case 0xB5: return cpu.read(ZeroPageX{}, op<&M6502::LDA>);
    case 0xB6: return cpu.read(ZeroPageY{}, op<&M6502::LDX>);
    case 0xB7: return cpu.read(ZeroPageY{}, op<&M6502::lax>);
    case 0xB8: return cpu.implied(op<&M6502::CLV>);
    case 0xB9: return cpu.read(AbsoluteY{}, op<&M6502::LDA>);
    case 0xBA: return cpu.implied(op<&M6502::TSX>);
    case 0xBB: return cpu.read(AbsoluteY{}, op<&M6502::las>);
    case 0xBC: return cpu.read(AbsoluteX{}, op<&M6502::LDY>);
    case 0xBD: return cpu.read(AbsoluteX{}, op<&M6502::LDA>);
    case 0xBE: return cpu.read(AbsoluteY{}, op<&M6502::LDX>);
    case 0xBF: return cpu.read(AbsoluteY{}, op<&M6502::lax>);

    case 0xC0: return cpu.read(Immediate{}, op<&M6502::CPY>);
    case 0xC1: return cpu.read(IndirectX{}, op<&M6502::CMP>);
    case 0xC2: return cpu.read(Immediate{}, op<&M6502::nop>);
    // The value returned by the operation is written back to the address it was read from, so this
    // must stay a modify; with read the result would never reach memory.
    case 0xC3: return cpu.modify(IndirectX{}, op<&M6502::dcp>);
    case 0xC4: return cpu.read(ZeroPage{}, op<&M6502::CPY>);
    case 0xC5: return cpu.read(ZeroPage{}, op<&M6502::CMP>);
    case 0xC6: return cpu.modify(ZeroPage{}, op<&M6502::DEC>);
    case 0xC7: return cpu.modify(ZeroPage{}, op<&M6502::dcp>);
    case 0xC8: return cpu.implied(op<&M6502::INY>);
    case 0xC9: return cpu.read(Immediate{}, op<&M6502::CMP>);
    case 0xCA: return cpu.implied(op<&M6502::DEX>);
    case 0xCB: return cpu.read(Immediate{}, op<&M6502::sbx>);
    case 0xCC: return cpu.read(Absolute{}, op<&M6502::CPY>);
    case 0xCD: return cpu.read(Absolute{}, op<&M6502::CMP>);
    case 0xCE: return cpu.modify(Absolute{}, op<&M6502::DEC>);
    case 0xCF: return cpu.modify(Absolute{}, op<&M6502::dcp>);

    // nonZero has the opposite sense of the Z flag, so this branch on not equal uses it as it is
    // and the branch on equal at 0xF0 negates it.
    case 0xD0: return cpu.branch(cpu.nonZero);
    case 0xD1: return cpu.read(IndirectY{}, op<&M6502::CMP>);
    case 0xD2: return cpu.halt();
    case 0xD3: return cpu.modify(IndirectY{}, op<&M6502::dcp>);
    case 0xD4: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0xD5: return cpu.read(ZeroPageX{}, op<&M6502::CMP>);
    case 0xD6: return cpu.modify(ZeroPageX{}, op<&M6502::DEC>);
    case 0xD7: return cpu.modify(ZeroPageX{}, op<&M6502::dcp>);
    case 0xD8: return cpu.implied(op<&M6502::CLD>);
    case 0xD9: return cpu.read(AbsoluteY{}, op<&M6502::CMP>);
    case 0xDA: return cpu.implied(op<&M6502::NOP>);
    case 0xDB: return cpu.modify(AbsoluteY{}, op<&M6502::dcp>);
    case 0xDC: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    case 0xDD: return cpu.read(AbsoluteX{}, op<&M6502::CMP>);
    case 0xDE: return cpu.modify(AbsoluteX{}, op<&M6502::DEC>);
    case 0xDF: return cpu.modify(AbsoluteX{}, op<&M6502::dcp>);

    case 0xE0: return cpu.read(Immediate{}, op<&M6502::CPX>);
    case 0xE1: return cpu.read(IndirectX{}, op<&M6502::SBC>);
    case 0xE2: return cpu.read(Immediate{}, op<&M6502::nop>);
    case 0xE3: return cpu.modify(IndirectX{}, op<&M6502::isb>);
    case 0xE4: return cpu.read(ZeroPage{}, op<&M6502::CPX>);
    case 0xE5: return cpu.read(ZeroPage{}, op<&M6502::SBC>);
    case 0xE6: return cpu.modify(ZeroPage{}, op<&M6502::INC>);
    case 0xE7: return cpu.modify(ZeroPage{}, op<&M6502::isb>);
    case 0xE8: return cpu.implied(op<&M6502::INX>);
    case 0xE9: return cpu.read(Immediate{}, op<&M6502::SBC>);
    case 0xEA: return cpu.implied(op<&M6502::NOP>);
    // Behaves exactly as 0xE9, a second encoding of the immediate subtraction.
    case 0xEB: return cpu.read(Immediate{}, op<&M6502::SBC>);
    case 0xEC: return cpu.read(Absolute{}, op<&M6502::CPX>);
    case 0xED: return cpu.read(Absolute{}, op<&M6502::SBC>);
    case 0xEE: return cpu.modify(Absolute{}, op<&M6502::INC>);
    case 0xEF: return cpu.modify(Absolute{}, op<&M6502::isb>);

    case 0xF0: return cpu.branch(!cpu.nonZero);
    case 0xF1: return cpu.read(IndirectY{}, op<&M6502::SBC>);
    case 0xF2: return cpu.halt();
    case 0xF3: return cpu.modify(IndirectY{}, op<&M6502::isb>);
    case 0xF4: return cpu.read(ZeroPageX{}, op<&M6502::nop>);
    case 0xF5: return cpu.read(ZeroPageX{}, op<&M6502::SBC>);
    case 0xF6: return cpu.modify(ZeroPageX{}, op<&M6502::INC>);
    case 0xF7: return cpu.modify(ZeroPageX{}, op<&M6502::isb>);
    case 0xF8: return cpu.implied(op<&M6502::SED>);
    case 0xF9: return cpu.read(AbsoluteY{}, op<&M6502::SBC>);
    case 0xFA: return cpu.implied(op<&M6502::NOP>);
    case 0xFB: return cpu.modify(AbsoluteY{}, op<&M6502::isb>);
    case 0xFC: return cpu.read(AbsoluteX{}, op<&M6502::nop>);
    case 0xFD: return cpu.read(AbsoluteX{}, op<&M6502::SBC>);
    case 0xFE: return cpu.modify(AbsoluteX{}, op<&M6502::INC>);
    case 0xFF: return cpu.modify(AbsoluteX{}, op<&M6502::isb>);
  }
}
// clang-format on

#endif
