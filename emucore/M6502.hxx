#ifndef M6502_HXX
#define M6502_HXX

#include "bspf.hxx"

class System;
class Serializer;
class Deserializer;

// The registers and flags with the operations on them. While instructions run, a variant
// works on a copy of these in a local: a device called during a bus access may reach the CPU,
// so fields of the CPU object would have to be reloaded after every access.
class M6502Registers {
public:
  uInt8 statusByte() const {
    return static_cast<uInt8>(N << 7 | V << 6 | 0x20 | B << 4 | D << 3 | I << 2 | (!nonZero) << 1 |
                              C);
  }
  void setStatusByte(uInt8 value);

  uInt8 A = 0, X = 0, Y = 0, SP = 0, IR = 0;
  uInt16 PC = 0;
  bool N = false, V = false, B = false, D = false, I = false, nonZero = false, C = false;

protected:
  // Operations on a value read (loads, logic, arithmetic, compares).
  void LDA(uInt8 value) { setNZ(A = value); }
  void LDX(uInt8 value) { setNZ(X = value); }
  void LDY(uInt8 value) { setNZ(Y = value); }
  void lax(uInt8 value) { setNZ(A = X = value); }
  void las(uInt8 value) { setNZ(A = X = SP = value & SP); }
  void ORA(uInt8 value) { setNZ(A |= value); }
  void AND(uInt8 value) { setNZ(A &= value); }
  void EOR(uInt8 value) { setNZ(A ^= value); }
  void ADC(uInt8 value) { D ? addDecimal(value) : addBinary(value); }
  void SBC(uInt8 value) { D ? subtractDecimal(value) : addBinary(static_cast<uInt8>(~value)); }
  void CMP(uInt8 value) { compare(A, value); }
  void CPX(uInt8 value) { compare(X, value); }
  void CPY(uInt8 value) { compare(Y, value); }
  void BIT(uInt8 value) {
    N = value & 0x80;
    V = value & 0x40;
    nonZero = (A & value) != 0;
  }
  void anc(uInt8 value) {
    AND(value);
    C = N;
  }
  void asr(uInt8 value) {
    const uInt8 t = A & value;
    C = t & 0x01;
    setNZ(A = t >> 1);
  }
  void arr(uInt8 value) { D ? arrDecimal(value) : arrBinary(value); }
  void ane(uInt8 value) { setNZ(A = (A | 0xEE) & X & value); }
  void lxa(uInt8 value) { setNZ(A = X = (A | 0xEE) & value); }
  void sbx(uInt8 value) {
    const uInt8 t = A & X;
    C = t >= value;
    setNZ(X = static_cast<uInt8>(t - value));
  }
  void nop(uInt8) {}

  // Values stored, given the final address (the sh* forms mix in its high byte).
  uInt8 STA(uInt16) { return A; }
  uInt8 STX(uInt16) { return X; }
  uInt8 STY(uInt16) { return Y; }
  uInt8 sax(uInt16) { return A & X; }
  uInt8 sha(uInt16 address) { return A & X & highPlusOne(address); }
  uInt8 shs(uInt16 address) {
    SP = A & X;
    return SP & highPlusOne(address);
  }
  uInt8 shy(uInt16 address) { return Y & highPlusOne(address); }
  uInt8 shx(uInt16 address) { return X & highPlusOne(address); }

  // Read-modify-write operations: the value written back.
  uInt8 ASL(uInt8 value) {
    C = value & 0x80;
    return setNZ(static_cast<uInt8>(value << 1));
  }
  uInt8 LSR(uInt8 value) {
    C = value & 0x01;
    return setNZ(value >> 1);
  }
  uInt8 ROL(uInt8 value) {
    const uInt8 result = static_cast<uInt8>(value << 1 | C);
    C = value & 0x80;
    return setNZ(result);
  }
  uInt8 ROR(uInt8 value) {
    const uInt8 result = static_cast<uInt8>(value >> 1 | C << 7);
    C = value & 0x01;
    return setNZ(result);
  }
  uInt8 INC(uInt8 value) { return setNZ(static_cast<uInt8>(value + 1)); }
  uInt8 DEC(uInt8 value) { return setNZ(static_cast<uInt8>(value - 1)); }
  uInt8 slo(uInt8 value) { return andThen<&M6502Registers::ORA>(ASL(value)); }
  uInt8 rla(uInt8 value) { return andThen<&M6502Registers::AND>(ROL(value)); }
  uInt8 sre(uInt8 value) { return andThen<&M6502Registers::EOR>(LSR(value)); }
  uInt8 rra(uInt8 value) { return andThen<&M6502Registers::ADC>(ROR(value)); }
  uInt8 dcp(uInt8 value) { return andThen<&M6502Registers::CMP>(DEC(value)); }
  uInt8 isb(uInt8 value) { return andThen<&M6502Registers::SBC>(INC(value)); }

  // Implied operations.
  void CLC() { C = false; }
  void SEC() { C = true; }
  void CLI() { I = false; }
  void SEI() { I = true; }
  void CLD() { D = false; }
  void SED() { D = true; }
  void CLV() { V = false; }
  void TAX() { setNZ(X = A); }
  void TAY() { setNZ(Y = A); }
  void TXA() { setNZ(A = X); }
  void TYA() { setNZ(A = Y); }
  void TSX() { setNZ(X = SP); }
  void TXS() { SP = X; }
  void INX() { setNZ(++X); }
  void INY() { setNZ(++Y); }
  void DEX() { setNZ(--X); }
  void DEY() { setNZ(--Y); }
  void NOP() {}

  // Stack operations: the byte pushed, the byte pulled.
  uInt8 PHA() { return A; }
  uInt8 PHP() { return statusByte(); }
  void PLA(uInt8 value) { setNZ(A = value); }
  void PLP(uInt8 value) { setStatusByte(value); }

  static uInt8 ourBCDToBinary[256];
  static uInt8 ourBinaryToBCD[256];

private:
  uInt8 setNZ(uInt8 value) {
    N = value & 0x80;
    nonZero = value != 0;
    return value;
  }
  // The combined undocumented opcodes: the value written back also feeds a read operation.
  template <void (M6502Registers::*Then)(uInt8)> uInt8 andThen(uInt8 value) {
    (this->*Then)(value);
    return value;
  }
  static uInt8 highPlusOne(uInt16 address) { return static_cast<uInt8>((address >> 8) + 1); }
  void compare(uInt8 reg, uInt8 value) {
    C = reg >= value;
    setNZ(static_cast<uInt8>(reg - value));
  }
  void addBinary(uInt8 value);
  void addDecimal(uInt8 value);
  void subtractDecimal(uInt8 value);
  void arrBinary(uInt8 value);
  void arrDecimal(uInt8 value);
};

inline void M6502Registers::setStatusByte(uInt8 value) {
  C = value & 0x01;
  nonZero = !(value & 0x02);
  I = value & 0x04;
  D = value & 0x08;
  B = value & 0x10;
  V = value & 0x40;
  N = value & 0x80;
}

inline void M6502Registers::addBinary(uInt8 value) {
  const uInt16 sum = A + value + C;
  V = ~(A ^ value) & (A ^ sum) & 0x80;
  C = sum > 0xFF;
  setNZ(A = static_cast<uInt8>(sum));
}

inline void M6502Registers::addDecimal(uInt8 value) {
  const int sum = ourBCDToBinary[A] + ourBCDToBinary[value] + C;
  const uInt8 result = ourBinaryToBCD[sum & 0xFF];
  C = sum > 99;
  V = (A ^ result) & (value ^ result) & 0x80;
  setNZ(A = result);
}

inline void M6502Registers::subtractDecimal(uInt8 value) {
  const int borrow = 1 - C;
  int difference = ourBCDToBinary[A] - ourBCDToBinary[value] - borrow;
  if (difference < 0) difference += 100;
  // Operands with a nibble above 9 can leave the difference below -100; the index stays in
  // the table as the 8-bit register would.
  const uInt8 result = ourBinaryToBCD[difference & 0xFF];
  C = A >= value + borrow;
  V = (A ^ result) & (result ^ value) & 0x80;
  setNZ(A = result);
}

inline void M6502Registers::arrBinary(uInt8 value) {
  setNZ(A = static_cast<uInt8>(C << 7 | (A & value) >> 1));
  C = A & 0x40;
  V = ((A >> 6) ^ (A >> 5)) & 0x01;
}

inline void M6502Registers::arrDecimal(uInt8 value) {
  const uInt8 t = A & value;
  A = static_cast<uInt8>(C << 7 | t >> 1);
  N = C;
  nonZero = A != 0;
  V = (t ^ A) & 0x40;
  if ((t & 0x0F) + (t & 0x01) > 5) A = (A & 0xF0) | ((A + 6) & 0x0F);
  C = (t & 0xF0) + (t & 0x10) > 0x50;
  if (C) A = static_cast<uInt8>(A + 0x60);
}

// The 6507 as a 6502 on the bus: registers, flags, the execution status and the instruction
// set shared by the cycle-exact variant (M6502High) and the table-timed one (M6502Low). The
// variants differ only in how an addressing mode reaches the bus; the opcode-to-instruction
// map (M6502Instructions.hxx) and the operations above are common.
class M6502 : public M6502Registers {
public:
  explicit M6502(uInt32 systemCyclesPerProcessorCycle);
  virtual ~M6502() = default;
  M6502(const M6502&) = delete;
  M6502& operator=(const M6502&) = delete;

  // Bits of myExecStatus.
  static constexpr uInt8 kStopBit = 0x01;
  static constexpr uInt8 kFatalErrorBit = 0x02;
  static constexpr uInt8 kMaskableInterruptBit = 0x04;
  static constexpr uInt8 kNonmaskableInterruptBit = 0x08;

  enum class AddressingMode : uInt8 {
    Absolute,
    AbsoluteX,
    AbsoluteY,
    Immediate,
    Implied,
    Indirect,
    IndirectX,
    IndirectY,
    Invalid,
    Relative,
    Zero,
    ZeroX,
    ZeroY
  };

  virtual void install(System& system);
  virtual void reset();
  virtual void irq();
  virtual void nmi();
  virtual bool save(Serializer& out) = 0;
  virtual bool load(Deserializer& in) = 0;
  virtual const char* name() const = 0;
  // Runs up to number instructions; true when stopped or done, false on a fatal error.
  virtual bool execute(uInt32 number) = 0;

  void stop() { request(kStopBit); }

  // Bus accesses whose address differed from the one before. Both variants keep it (each
  // counting the accesses it makes), so the Supercharger works whichever one is selected.
  uInt32 distinctAccesses() const { return myDistinctAccesses; }

  // Diagnostics: the opcode map, the addressing mode of each opcode and its operand text.
  static const char* mnemonic(uInt8 opcode) { return ourInstructionMnemonicTable[opcode]; }
  static AddressingMode addressingMode(uInt8 opcode) { return ourAddressingModeTable[opcode]; }
  static const char* addressingModeText(AddressingMode mode);
  // Base processor cycles of an opcode (no branch or page-crossing penalty).
  static uInt8 baseCycles(uInt8 opcode) { return ourCycleTable[opcode]; }

protected:
  // Addressing-mode tags: a variant implements each mode's bus accesses once, per tag.
  struct Immediate {};
  struct ZeroPage {};
  struct ZeroPageX {};
  struct ZeroPageY {};
  struct Absolute {};
  struct AbsoluteX {};
  struct AbsoluteY {};
  struct Indirect {};
  struct IndirectX {};
  struct IndirectY {};
  struct Accumulator {};

  // An operation as a compile-time tag, so a mode and an operation compose without a call
  // through a pointer: read(ZeroPage{}, op<&M6502::ADC>).
  template <auto F> struct Operation {};
  template <auto F> static constexpr Operation<F> op{};

  // The loop of execute and one dispatch per instruction, for either variant: a Core is the
  // variant's registers in a local with its bus accesses, written back whenever the loop stops.
  template <class Core, class Cpu> bool run(Cpu& cpu, uInt32 number);
  template <class Core> static void dispatch(Core& cpu);
  void serviceInterrupt();
  // Sets a bit of myExecStatus. Inside execute the loop then ends after the current
  // instruction: its budget is cut to that instruction and the rest set aside, so the loop
  // tests only the budget, not the status, after every instruction.
  void request(uInt8 bit) {
    myExecStatus |= bit;
    if (myBudget > 1) {
      myHeld += myBudget - 1;
      myBudget = 1;
    }
  }

  // The bus accesses of the running loop (M6502Bus.hxx).
  struct Bus;

  // The state piece's register fields, read whole before any is applied.
  struct SavedRegisters {
    uInt8 a, x, y, sp, ir;
    uInt16 pc;
    bool n, v, b, d, i, nonZero, c;
    uInt8 execStatus;
  };
  void saveRegisters(Serializer& out) const;
  static bool loadRegisters(Deserializer& in, SavedRegisters& registers);
  void applyRegisters(const SavedRegisters& registers);
  bool reportSaveError() const;
  bool reportLoadError() const;

  uInt8 myExecStatus = 0;
  // Instructions the running loop of execute may still start, and those set aside by a
  // request; both 0 outside execute.
  uInt32 myBudget = 0;
  uInt32 myHeld = 0;
  System* mySystem = nullptr;
  uInt32 myCycleMultiplier;
  uInt32 myCycleTable[256];
  uInt32 myDistinctAccesses = 0;
  uInt16 myLastAccessAddress = 0;

private:
  static const uInt8 ourCycleTable[256];
  static const char* const ourInstructionMnemonicTable[256];
  static const AddressingMode ourAddressingModeTable[256];
};

#endif
