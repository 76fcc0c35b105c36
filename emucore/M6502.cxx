/*
 * Holds what the CPU variants share: lookup tables, reset, interrupt entry and the saving of
 * registers. install must come before reset, which already reads the bus. irq and nmi only record
 * a request and shorten the running budget; serviceInterrupt later performs the entry and consumes
 * the request. Loading goes through a separate SavedRegisters, so a variant can reject a bad state
 * before applyRegisters touches the CPU.
 */
#include "M6502.hxx"

#include <iostream>

#include "Deserializer.hxx"
#include "Serializer.hxx"
#include "System.hxx"

// Shared by all CPU objects and used by decimal addition and subtraction. The constructor fills
// them, and each further CPU writes the same values again.
uInt8 M6502Registers::ourBCDToBinary[256];
uInt8 M6502Registers::ourBinaryToBCD[256];

M6502::M6502(uInt32 systemCyclesPerProcessorCycle)
    : myCycleMultiplier(systemCyclesPerProcessorCycle) {
  for (int i = 0; i < 256; ++i) {
    // 0x42 becomes 42. Nibbles above 9 are accepted too: 0xFF becomes 15 * 10 + 15 = 165, which
    // still fits the byte.
    ourBCDToBinary[i] = static_cast<uInt8>((i >> 4) * 10 + (i & 0x0F));
    // The hundreds are dropped, so 142 becomes 0x42; the decimal operations work out the carry
    // separately.
    ourBinaryToBCD[i] = static_cast<uInt8>((i % 10) | ((i % 100) / 10) << 4);
    // Converted to system cycles once here, so no multiplication is needed per instruction.
    myCycleTable[i] = ourCycleTable[i] * myCycleMultiplier;
  }
}

void M6502::install(System& system) {
  mySystem = &system;
}

void M6502::reset() {
  A = X = Y = 0;
  SP = 0xFF;
  // Drops a pending stop, fatal error or interrupt request along with the old state.
  myExecStatus = 0;
  // Clears every flag. The zero flag is kept inverted, so its clear bit sets nonZero to true.
  setStatusByte(0x20);
  // The start address is stored low byte first: 0x00 at 0xFFFC and 0xF0 at 0xFFFD start the
  // program at 0xF000. This needs the system set by install.
  const uInt8 low = mySystem->peek(0xFFFC);
  const uInt8 high = mySystem->peek(0xFFFD);
  PC = static_cast<uInt16>(low | (high << 8));
}

void M6502::irq() {
  request(kMaskableInterruptBit);
}

void M6502::nmi() {
  request(kNonmaskableInterruptBit);
}

// The bus directly: interrupt entry is not counted as distinct accesses.
void M6502::serviceInterrupt() {
  const bool maskable = (myExecStatus & kMaskableInterruptBit) && !I;
  if (maskable || (myExecStatus & kNonmaskableInterruptBit)) {
    mySystem->incrementCycles(7 * myCycleMultiplier);
    // High byte, low byte, then status, the reverse of the order in which a return from interrupt
    // pulls them. SP is 8 bits wide, so a push at 0x0100 wraps to 0x01FF and stays in the stack
    // page.
    mySystem->poke(0x0100 | SP--, static_cast<uInt8>(PC >> 8));
    mySystem->poke(0x0100 | SP--, static_cast<uInt8>(PC));
    // Bit 4 is cleared in the pushed copy only, which lets a handler tell this entry from a BRK,
    // whose pushed status has it set.
    mySystem->poke(0x0100 | SP--, statusByte() & ~0x10);
    D = false;
    const uInt16 vector = maskable ? 0xFFFE : 0xFFFA;
    if (maskable) I = true;
    const uInt8 low = mySystem->peek(vector);
    const uInt8 high = mySystem->peek(vector + 1);
    PC = static_cast<uInt16>(low | high << 8);
  }
  myExecStatus &= ~(kMaskableInterruptBit | kNonmaskableInterruptBit);
}

// The order of these fields is the format: loadRegisters must read them back in the same sequence.
// The name comes first and is checked by the variant's load before the registers are read. The
// budget fields are left out, being 0 outside execute.
void M6502::saveRegisters(Serializer& out) const {
  out.putString(name());
  out.putInt(A);
  out.putInt(X);
  out.putInt(Y);
  out.putInt(SP);
  out.putInt(IR);
  out.putInt(PC);
  out.putBool(N);
  out.putBool(V);
  out.putBool(B);
  out.putBool(D);
  out.putBool(I);
  out.putBool(nonZero);
  out.putBool(C);
  out.putInt(myExecStatus);
}

namespace {
// Reads an integer that must fit a field of the given largest value.
template <class T> bool getField(Deserializer& in, T& field, Int32 largest) {
  // The value is consumed even when it is rejected, and the field is then left as it was. For an
  // 8-bit register 0xFF passes, while 0x100 and -1 fail instead of being cut to a byte.
  const Int32 value = in.getInt();
  if (value < 0 || value > largest) return false;
  field = static_cast<T>(value);
  return true;
}
} // namespace

bool M6502::loadRegisters(Deserializer& in, SavedRegisters& r) {
  // && runs from left to right, which keeps the reads in the saved order, and it stops at the
  // first value out of range.
  const bool registers = getField(in, r.a, 0xFF) && getField(in, r.x, 0xFF) &&
                         getField(in, r.y, 0xFF) && getField(in, r.sp, 0xFF) &&
                         getField(in, r.ir, 0xFF) && getField(in, r.pc, 0xFFFF);
  if (!registers) return false;
  r.n = in.getBool();
  r.v = in.getBool();
  r.b = in.getBool();
  r.d = in.getBool();
  r.i = in.getBool();
  r.nonZero = in.getBool();
  r.c = in.getBool();
  // 0x0F covers the four defined status bits. The flags have no range to check, so a failed read
  // among them shows up only through failed().
  return getField(in, r.execStatus, 0x0F) && !in.failed();
}

// Call this only after loadRegisters has returned true; SavedRegisters has no initial values, so
// after a failure some fields may be unset.
void M6502::applyRegisters(const SavedRegisters& r) {
  A = r.a;
  X = r.x;
  Y = r.y;
  SP = r.sp;
  IR = r.ir;
  PC = r.pc;
  N = r.n;
  V = r.v;
  B = r.b;
  D = r.d;
  I = r.i;
  nonZero = r.nonZero;
  C = r.c;
  myExecStatus = r.execStatus;
}

// The result is always false, so a catch block can report and return in one statement.
bool M6502::reportSaveError() const {
  std::cerr << "Unknown error in save state for " << name() << std::endl;
  return false;
}

bool M6502::reportLoadError() const {
  std::cerr << "Unknown error in load state for " << name() << std::endl;
  return false;
}

// Indexed by the enum's numeric value, so the strings must stay in the order of AddressingMode.
// Each is padded to seven characters, which keeps a listing aligned.
const char* M6502::addressingModeText(AddressingMode mode) {
  static const char* const texts[] = {"$nnnn  ", "$nnnn,X", "$nnnn,Y", "#$nn   ", "implied",
                                      "($nnnn)", "($nn,X)", "($nn),Y", "invalid", "$nn    ",
                                      "$nn    ", "$nn,X  ", "$nn,Y  "};
  return texts[static_cast<int>(mode)];
}

// clang-format off
const uInt8 M6502::ourCycleTable[256] = {
//  0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F
    7, 6, 2, 8, 3, 3, 5, 5, 3, 2, 2, 2, 4, 4, 6, 6,  // 0
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,  // 1
    6, 6, 2, 8, 3, 3, 5, 5, 4, 2, 2, 2, 4, 4, 6, 6,  // 2
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,  // 3
    6, 6, 2, 8, 3, 3, 5, 5, 3, 2, 2, 2, 3, 4, 6, 6,  // 4
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,  // 5
    6, 6, 2, 8, 3, 3, 5, 5, 4, 2, 2, 2, 5, 4, 6, 6,  // 6
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,  // 7
    2, 6, 2, 6, 3, 3, 3, 3, 2, 2, 2, 2, 4, 4, 4, 4,  // 8
    2, 6, 2, 6, 4, 4, 4, 4, 2, 5, 2, 5, 5, 5, 5, 5,  // 9
    2, 6, 2, 6, 3, 3, 3, 4, 2, 2, 2, 2, 4, 4, 4, 4,  // A
    2, 5, 2, 5, 4, 4, 4, 4, 2, 4, 2, 4, 4, 4, 4, 4,  // B
    2, 6, 2, 8, 3, 3, 5, 5, 2, 2, 2, 2, 4, 4, 6, 6,  // C
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,  // D
    2, 6, 2, 8, 3, 3, 5, 5, 2, 2, 2, 2, 4, 4, 6, 6,  // E
    2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7   // F
};

// Upper case: documented; lower case: undocumented; "n/a": halting opcodes.
const char* const M6502::ourInstructionMnemonicTable[256] = {
//  0      1      2      3      4      5      6      7      8      9      A       B      C      D      E      F
    "BRK", "ORA", "n/a", "slo", "nop", "ORA", "ASL", "slo", "PHP", "ORA", "ASLA", "anc", "nop", "ORA", "ASL", "slo",  // 0
    "BPL", "ORA", "n/a", "slo", "nop", "ORA", "ASL", "slo", "CLC", "ORA", "nop",  "slo", "nop", "ORA", "ASL", "slo",  // 1
    "JSR", "AND", "n/a", "rla", "BIT", "AND", "ROL", "rla", "PLP", "AND", "ROLA", "anc", "BIT", "AND", "ROL", "rla",  // 2
    "BMI", "AND", "n/a", "rla", "nop", "AND", "ROL", "rla", "SEC", "AND", "nop",  "rla", "nop", "AND", "ROL", "rla",  // 3
    "RTI", "EOR", "n/a", "sre", "nop", "EOR", "LSR", "sre", "PHA", "EOR", "LSRA", "asr", "JMP", "EOR", "LSR", "sre",  // 4
    "BVC", "EOR", "n/a", "sre", "nop", "EOR", "LSR", "sre", "CLI", "EOR", "nop",  "sre", "nop", "EOR", "LSR", "sre",  // 5
    "RTS", "ADC", "n/a", "rra", "nop", "ADC", "ROR", "rra", "PLA", "ADC", "RORA", "arr", "JMP", "ADC", "ROR", "rra",  // 6
    "BVS", "ADC", "n/a", "rra", "nop", "ADC", "ROR", "rra", "SEI", "ADC", "nop",  "rra", "nop", "ADC", "ROR", "rra",  // 7
    "nop", "STA", "nop", "sax", "STY", "STA", "STX", "sax", "DEY", "nop", "TXA",  "ane", "STY", "STA", "STX", "sax",  // 8
    "BCC", "STA", "n/a", "sha", "STY", "STA", "STX", "sax", "TYA", "STA", "TXS",  "shs", "shy", "STA", "shx", "sha",  // 9
    "LDY", "LDA", "LDX", "lax", "LDY", "LDA", "LDX", "lax", "TAY", "LDA", "TAX",  "lxa", "LDY", "LDA", "LDX", "lax",  // A
    "BCS", "LDA", "n/a", "lax", "LDY", "LDA", "LDX", "lax", "CLV", "LDA", "TSX",  "las", "LDY", "LDA", "LDX", "lax",  // B
    "CPY", "CMP", "nop", "dcp", "CPY", "CMP", "DEC", "dcp", "INY", "CMP", "DEX",  "sbx", "CPY", "CMP", "DEC", "dcp",  // C
    "BNE", "CMP", "n/a", "dcp", "nop", "CMP", "DEC", "dcp", "CLD", "CMP", "nop",  "dcp", "nop", "CMP", "DEC", "dcp",  // D
    "CPX", "SBC", "nop", "isb", "CPX", "SBC", "INC", "isb", "INX", "SBC", "NOP",  "sbc", "CPX", "SBC", "INC", "isb",  // E
    "BEQ", "SBC", "n/a", "isb", "nop", "SBC", "INC", "isb", "SED", "SBC", "nop",  "isb", "nop", "SBC", "INC", "isb"   // F
};

namespace {
using Mode = M6502::AddressingMode;
// Three-letter names keep the table below at one row for each high nibble of the opcode.
constexpr Mode Abs = Mode::Absolute, AbX = Mode::AbsoluteX, AbY = Mode::AbsoluteY,
               Imm = Mode::Immediate, Imp = Mode::Implied, Ind = Mode::Indirect,
               InX = Mode::IndirectX, InY = Mode::IndirectY, Inv = Mode::Invalid,
               Rel = Mode::Relative, Zpg = Mode::Zero, ZpX = Mode::ZeroX, ZpY = Mode::ZeroY;
}  // namespace

// The row is the opcode's high nibble and the column its low one: 0xAD is row A, column D,
// absolute, matching LDA in the mnemonic table. Inv stands exactly where that table has "n/a".
// Rows 9 and B index by Y in columns 6, 7, E and F, where the other odd rows use X, because those
// instructions load or store X itself or a value combined with it.
const M6502::AddressingMode M6502::ourAddressingModeTable[256] = {
//  0    1    2    3    4    5    6    7    8    9    A    B    C    D    E    F
    Imp, InX, Inv, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // 0
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX,  // 1
    Abs, InX, Inv, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // 2
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX,  // 3
    Imp, InX, Inv, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // 4
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX,  // 5
    Imp, InX, Inv, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Ind, Abs, Abs, Abs,  // 6
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX,  // 7
    Imm, InX, Imm, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // 8
    Rel, InY, Inv, InY, ZpX, ZpX, ZpY, ZpY, Imp, AbY, Imp, AbY, AbX, AbX, AbY, AbY,  // 9
    Imm, InX, Imm, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // A
    Rel, InY, Inv, InY, ZpX, ZpX, ZpY, ZpY, Imp, AbY, Imp, AbY, AbX, AbX, AbY, AbY,  // B
    Imm, InX, Imm, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // C
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX,  // D
    Imm, InX, Imm, InX, Zpg, Zpg, Zpg, Zpg, Imp, Imm, Imp, Imm, Abs, Abs, Abs, Abs,  // E
    Rel, InY, Inv, InY, ZpX, ZpX, ZpX, ZpX, Imp, AbY, Imp, AbY, AbX, AbX, AbX, AbX   // F
};
// clang-format on
