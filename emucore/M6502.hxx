#ifndef M6502_HXX
#define M6502_HXX

#include "bspf.hxx"

class System;
class Serializer;
class Deserializer;

// The 6507 as a 6502 on the bus: registers, flags, the execution status and the instruction
// set shared by the cycle-exact variant (M6502High) and the table-timed one (M6502Low). The
// variants differ only in how an addressing mode reaches the bus; the opcode-to-instruction
// map (M6502Instructions.hxx) and the operations below are common.
class M6502 {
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

  void stop() { myExecStatus |= kStopBit; }

  uInt8 statusByte() const;
  void setStatusByte(uInt8 value);

  // Bus accesses whose address differed from the one before. Both variants keep it (each
  // counting the accesses it makes), so the Supercharger works whichever one is selected.
  uInt32 distinctAccesses() const { return myDistinctAccesses; }

  // Diagnostics: the opcode map, the addressing mode of each opcode and its operand text.
  static const char* mnemonic(uInt8 opcode) { return ourInstructionMnemonicTable[opcode]; }
  static AddressingMode addressingMode(uInt8 opcode) { return ourAddressingModeTable[opcode]; }
  static const char* addressingModeText(AddressingMode mode);
  // Base processor cycles of an opcode (no branch or page-crossing penalty).
  static uInt8 baseCycles(uInt8 opcode) { return ourCycleTable[opcode]; }

  uInt8 A = 0, X = 0, Y = 0, SP = 0, IR = 0;
  uInt16 PC = 0;
  bool N = false, V = false, B = false, D = false, I = false, nonZero = false, C = false;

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

  // The loop of execute and one dispatch per instruction, for either variant.
  template <class Cpu> bool run(uInt32 number);
  template <class Cpu> void dispatch(Cpu& cpu);
  void serviceInterrupt();

  void countAccess(uInt16 address) {
    if (address != myLastAccessAddress) {
      ++myDistinctAccesses;
      myLastAccessAddress = address;
    }
  }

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
  uInt8 slo(uInt8 value) { return andThen<&M6502::ORA>(ASL(value)); }
  uInt8 rla(uInt8 value) { return andThen<&M6502::AND>(ROL(value)); }
  uInt8 sre(uInt8 value) { return andThen<&M6502::EOR>(LSR(value)); }
  uInt8 rra(uInt8 value) { return andThen<&M6502::ADC>(ROR(value)); }
  uInt8 dcp(uInt8 value) { return andThen<&M6502::CMP>(DEC(value)); }
  uInt8 isb(uInt8 value) { return andThen<&M6502::SBC>(INC(value)); }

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

  uInt8 myExecStatus = 0;
  System* mySystem = nullptr;
  uInt32 myCycleMultiplier;
  uInt32 myCycleTable[256];
  uInt32 myDistinctAccesses = 0;
  uInt16 myLastAccessAddress = 0;

private:
  uInt8 setNZ(uInt8 value) {
    N = value & 0x80;
    nonZero = value != 0;
    return value;
  }
  // The combined undocumented opcodes: the value written back also feeds a read operation.
  template <void (M6502::*Then)(uInt8)> uInt8 andThen(uInt8 value) {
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

  static uInt8 ourBCDToBinary[256];
  static uInt8 ourBinaryToBCD[256];
  static const uInt8 ourCycleTable[256];
  static const char* const ourInstructionMnemonicTable[256];
  static const AddressingMode ourAddressingModeTable[256];
};

#endif
