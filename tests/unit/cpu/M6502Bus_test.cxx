// What each variant puts on the bus: the exact access lists, the distinct-access count, the
// halting opcodes, and the opcode tables checked against each other and against execution.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "FlatBus.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"

namespace {

using Bytes = std::vector<uInt8>;
using Accesses = std::vector<FlatRam::Access>;

// Builds an expected read, so the tables below can list a bus trace in order; the value is the
// byte the bus returned.
FlatRam::Access r(uInt16 address, uInt8 value) {
  return {address, value, false};
}
// Builds an expected write; the value is the byte stored, which for a read-modify-write under
// M6502High may be the old one.
FlatRam::Access w(uInt16 address, uInt8 value) {
  return {address, value, true};
}

// One instruction run from a known state, with the full bus trace expected of each variant. Traces
// are compared element by element, so order, address, value and direction must all match.
struct AccessCase {
  const char* name;
  uInt16 at;
  Bytes code;
  // SP matters for the stack cases: PLA starts at 0xFC, so its stack read goes to 0x01FC and the
  // pulled byte comes from 0x01FD.
  Registers registers;
  // Written before the code and the reset vector, so a cell at one of their addresses would be
  // overwritten. Cells left out read as 0x00.
  Cells memory;
  // The M6502High list also gives the timing, since that variant makes one access per cycle.
  Accesses high, low;
  // Needed separately because the M6502Low list leaves out dummy accesses: INC $80 has 4 entries
  // there but takes 5 cycles.
  uInt32 lowCycles;
};

// Z is clear in status 0x20, so BNE is taken and BEQ is not. With SP at 0xFD the first push lands
// at 0x01FD.
const Registers R0 = regs(0, 0, 0, 0xFD, 0x20);

// clang-format off
const std::vector<AccessCase> kAccessCases = {
  {"LDA $10FF,X reads the page without the carry first", 0x0200, {0xBD, 0xFF, 0x10}, regs(0, 1, 0, 0xFD, 0x20), {{0x1000, 0x11}, {0x1100, 0x22}},
   {r(0x0200, 0xBD), r(0x0201, 0xFF), r(0x0202, 0x10), r(0x1000, 0x11), r(0x1100, 0x22)},
   {r(0x0200, 0xBD), r(0x0201, 0xFF), r(0x0202, 0x10), r(0x1100, 0x22)}, 5},
  {"LDA $1000,X without a carry", 0x0200, {0xBD, 0x00, 0x10}, regs(0, 1, 0, 0xFD, 0x20), {{0x1001, 0x33}},
   {r(0x0200, 0xBD), r(0x0201, 0x00), r(0x0202, 0x10), r(0x1001, 0x33)},
   {r(0x0200, 0xBD), r(0x0201, 0x00), r(0x0202, 0x10), r(0x1001, 0x33)}, 4},
  {"STA $1000,X always reads first", 0x0200, {0x9D, 0x00, 0x10}, regs(0x5A, 1, 0, 0xFD, 0x20), {},
   {r(0x0200, 0x9D), r(0x0201, 0x00), r(0x0202, 0x10), r(0x1001, 0x00), w(0x1001, 0x5A)},
   {r(0x0200, 0x9D), r(0x0201, 0x00), r(0x0202, 0x10), w(0x1001, 0x5A)}, 5},
  {"INC $80 writes the old value back", 0x0200, {0xE6, 0x80}, R0, {{0x80, 0x41}},
   {r(0x0200, 0xE6), r(0x0201, 0x80), r(0x0080, 0x41), w(0x0080, 0x41), w(0x0080, 0x42)},
   {r(0x0200, 0xE6), r(0x0201, 0x80), r(0x0080, 0x41), w(0x0080, 0x42)}, 5},
  {"INC $30FF,X", 0x0200, {0xFE, 0xFF, 0x30}, regs(0, 1, 0, 0xFD, 0x20), {{0x3100, 0x07}},
   {r(0x0200, 0xFE), r(0x0201, 0xFF), r(0x0202, 0x30), r(0x3000, 0x00), r(0x3100, 0x07), w(0x3100, 0x07), w(0x3100, 0x08)},
   {r(0x0200, 0xFE), r(0x0201, 0xFF), r(0x0202, 0x30), r(0x3100, 0x07), w(0x3100, 0x08)}, 7},
  {"LDA ($10),Y across a page", 0x0200, {0xB1, 0x10}, regs(0, 0, 1, 0xFD, 0x20), {{0x10, 0xFF}, {0x11, 0x20}},
   {r(0x0200, 0xB1), r(0x0201, 0x10), r(0x0010, 0xFF), r(0x0011, 0x20), r(0x2000, 0x00), r(0x2100, 0x00)},
   {r(0x0200, 0xB1), r(0x0201, 0x10), r(0x0010, 0xFF), r(0x0011, 0x20), r(0x2100, 0x00)}, 6},
  {"LDA ($FF,X) wraps the pointer in page 0", 0x0200, {0xA1, 0xFF}, R0, {{0xFF, 0x34}, {0x00, 0x12}},
   {r(0x0200, 0xA1), r(0x0201, 0xFF), r(0x00FF, 0x34), r(0x00FF, 0x34), r(0x0000, 0x12), r(0x1234, 0x00)},
   {r(0x0200, 0xA1), r(0x0201, 0xFF), r(0x00FF, 0x34), r(0x0000, 0x12), r(0x1234, 0x00)}, 6},
  {"TAX reads the next byte", 0x0200, {0xAA, 0x99}, R0, {},
   {r(0x0200, 0xAA), r(0x0201, 0x99)},
   {r(0x0200, 0xAA)}, 2},
  {"PHA", 0x0200, {0x48}, regs(0x77, 0, 0, 0xFD, 0x20), {},
   {r(0x0200, 0x48), r(0x0201, 0x00), w(0x01FD, 0x77)},
   {r(0x0200, 0x48), w(0x01FD, 0x77)}, 3},
  {"PLA", 0x0200, {0x68}, regs(0, 0, 0, 0xFC, 0x20), {{0x01FD, 0x99}},
   {r(0x0200, 0x68), r(0x0201, 0x00), r(0x01FC, 0x00), r(0x01FD, 0x99)},
   {r(0x0200, 0x68), r(0x01FC, 0x00), r(0x01FD, 0x99)}, 4},
  {"JSR $3000", 0x0200, {0x20, 0x00, 0x30}, R0, {},
   {r(0x0200, 0x20), r(0x0201, 0x00), r(0x01FD, 0x00), w(0x01FD, 0x02), w(0x01FC, 0x02), r(0x0202, 0x30)},
   {r(0x0200, 0x20), r(0x0201, 0x00), r(0x01FD, 0x00), w(0x01FD, 0x02), w(0x01FC, 0x02), r(0x0202, 0x30)}, 6},
  {"RTS", 0x0200, {0x60}, regs(0, 0, 0, 0xFB, 0x20), {{0x01FC, 0x33}, {0x01FD, 0x12}},
   {r(0x0200, 0x60), r(0x0201, 0x00), r(0x01FB, 0x00), r(0x01FC, 0x33), r(0x01FD, 0x12), r(0x1233, 0x00)},
   {r(0x0200, 0x60), r(0x01FB, 0x00), r(0x01FC, 0x33), r(0x01FD, 0x12), r(0x1233, 0x00)}, 6},
  {"RTI", 0x0200, {0x40}, regs(0, 0, 0, 0xFA, 0x20), {{0x01FB, 0x20}, {0x01FC, 0x34}, {0x01FD, 0x12}},
   {r(0x0200, 0x40), r(0x0201, 0x00), r(0x01FA, 0x00), r(0x01FB, 0x20), r(0x01FC, 0x34), r(0x01FD, 0x12)},
   {r(0x0200, 0x40), r(0x01FA, 0x00), r(0x01FB, 0x20), r(0x01FC, 0x34), r(0x01FD, 0x12)}, 6},
  {"BRK", 0x0200, {0x00, 0x5E}, R0, {{0xFFFE, 0x00}, {0xFFFF, 0x40}},
   {r(0x0200, 0x00), r(0x0201, 0x5E), w(0x01FD, 0x02), w(0x01FC, 0x02), w(0x01FB, 0x30), r(0xFFFE, 0x00), r(0xFFFF, 0x40)},
   {r(0x0200, 0x00), r(0x0201, 0x5E), w(0x01FD, 0x02), w(0x01FC, 0x02), w(0x01FB, 0x30), r(0xFFFE, 0x00), r(0xFFFF, 0x40)}, 7},
  {"BNE taken across a page", 0x02F0, {0xD0, 0x10}, R0, {},
   {r(0x02F0, 0xD0), r(0x02F1, 0x10), r(0x02F2, 0x00), r(0x0202, 0x00)},
   {r(0x02F0, 0xD0), r(0x02F1, 0x10)}, 4},
  {"BEQ not taken", 0x0200, {0xF0, 0x10}, R0, {},
   {r(0x0200, 0xF0), r(0x0201, 0x10)},
   {r(0x0200, 0xF0), r(0x0201, 0x10)}, 2},
  {"JMP ($10FF) takes the high byte from $1000", 0x0200, {0x6C, 0xFF, 0x10}, R0, {{0x10FF, 0x78}, {0x1000, 0x56}, {0x1100, 0xEE}},
   {r(0x0200, 0x6C), r(0x0201, 0xFF), r(0x0202, 0x10), r(0x10FF, 0x78), r(0x1000, 0x56)},
   {r(0x0200, 0x6C), r(0x0201, 0xFF), r(0x0202, 0x10), r(0x10FF, 0x78), r(0x1000, 0x56)}, 5},
  {"nop abs reads its operand", 0x0200, {0x0C, 0x00, 0x30}, R0, {{0x3000, 0x44}},
   {r(0x0200, 0x0C), r(0x0201, 0x00), r(0x0202, 0x30), r(0x3000, 0x44)},
   {r(0x0200, 0x0C), r(0x0201, 0x00), r(0x0202, 0x30), r(0x3000, 0x44)}, 4},
};
// clang-format on

template <class Cpu> class CpuBus : public ::testing::Test {};
using Variants = ::testing::Types<M6502High, M6502Low>;
// Instantiates each typed test below once per variant, with the variant's name in the test name.
TYPED_TEST_SUITE(CpuBus, Variants, VariantName);

TYPED_TEST(CpuBus, AccessLists) {
  for (const AccessCase& c : kAccessCases) {
    SCOPED_TRACE(c.name);
    // A new machine per case gives zeroed memory, so no case sees bytes left by another. start()
    // clears the access list after its reset, so the trace begins with the opcode fetch.
    FlatMachine<TypeParam> m;
    m.start(c.memory, c.at, c.code, c.registers);
    const uInt32 cycles = m.step();
    const Accesses& expected = isHigh<TypeParam>() ? c.high : c.low;
    EXPECT_TRUE(m.ram->accesses == expected);
    // For LDA $10FF,X the high list has 5 entries, so 5 cycles are expected; M6502Low must also
    // report 5 although it makes only 4 accesses.
    EXPECT_EQ(cycles, isHigh<TypeParam>() ? static_cast<uInt32>(c.high.size()) : c.lowCycles);
  }
}

// An access to the address of the access before is not a distinct one; interrupt entry and
// reset are not counted at all.
TYPED_TEST(CpuBus, DistinctAccesses) {
  // The counts are for the second instruction only. For INC $80 at 0x0201, M6502High has just read
  // 0x0201, so its fetch repeats and only 0x0202 and 0x0080 count, giving 2. M6502Low last read
  // 0x0200, so 0x0201, 0x0202 and 0x0080 count, giving 3.
  struct Case {
    const char* name;
    Bytes code;
    uInt8 x;
    uInt32 high, low;
  };
  // After INX, whose last access is 0x0201 under M6502High and 0x0200 under M6502Low.
  const std::vector<Case> cases = {
      {"INX: the next fetch repeats the dummy read", {0xE8, 0xE8}, 0, 1, 1},
      {"INC $80: three accesses to 0x80 count once", {0xE8, 0xE6, 0x80}, 0, 2, 3},
      {"STA $3000,X: dummy read and write at one address", {0xE8, 0x9D, 0x00, 0x30}, 0xFF, 3, 4},
      {"LDA $30FF,X across: two data addresses", {0xE8, 0xBD, 0xFF, 0x30}, 0, 4, 4},
      {"JSR $3000: the first push repeats the stack read", {0xE8, 0x20, 0x00, 0x30}, 0, 4, 5},
      {"RTS: the two pulls after the stack read", {0xE8, 0x60}, 0, 5, 5},
      {"PLA", {0xE8, 0x68}, 0, 3, 3},
      {"LDA ($80),Y: both pointer bytes", {0xE8, 0xB1, 0x80}, 0, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatMachine<TypeParam> m;
    m.load(0x0200, c.code);
    EXPECT_EQ(m.cpu->distinctAccesses(), 0u);
    // This is the value before INX runs. 0xFF wraps to 0, so STA $3000,X hits 0x3000 itself; 0
    // becomes 1, so LDA $30FF,X crosses into 0x3100.
    m.cpu->X = c.x;
    m.step();
    // Taking the count here leaves the INX out of the result; it only serves to fix the last
    // address on the bus.
    const uInt32 before = m.cpu->distinctAccesses();
    m.step();
    EXPECT_EQ(m.cpu->distinctAccesses() - before, isHigh<TypeParam>() ? c.high : c.low);
  }
}

// Memory served directly in 64-byte pages, with one page answered by the device: the bytes
// after an opcode come from whatever answers at their own address, also when the opcode's
// page is direct and they are not, or the other way round.
TYPED_TEST(CpuBus, OperandsAcrossAPageEdge) {
  // The device list holds just the accesses that reach the device page; direct ones leave no
  // record. PC and A then show whether the bytes read directly were right as well.
  struct Case {
    const char* name;
    uInt16 at;
    Bytes code;
    Accesses deviceAccesses;
    uInt16 pc;
    uInt8 a;
  };
  // Page 9 of 64 bytes, covering 0x0240 to 0x027F. The cases start just below its first byte or on
  // its last one.
  constexpr uInt16 kDevicePage = 0x0240 >> 6;
  // clang-format off
  const std::vector<Case> cases = {
    {"LDA $3412: the high byte in the device page", 0x023E, {0xAD, 0x12, 0x34},
     {r(0x0240, 0x34)}, 0x0241, 0x5C},
    {"JMP $3412: both bytes in the device page", 0x023F, {0x4C, 0x12, 0x34},
     {r(0x0240, 0x12), r(0x0241, 0x34)}, 0x3412, 0},
    {"LDA #$66 in the device page, its operand direct", 0x027F, {0xA9, 0x66},
     {r(0x027F, 0xA9)}, 0x0281, 0x66},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without recording, install() gives the pages direct pointers, and 6 page bits make them 64
    // bytes long.
    FlatMachine<TypeParam> m(false, 16, 6);
    // Null pointers send this page through peek and poke, which record whatever the constructor
    // was told. This has to follow the construction, where the pages are mapped as direct.
    m.system.setPageAccess(kDevicePage, {nullptr, nullptr, m.ram});
    // The operand of LDA $3412. Its page is direct, so the load shows up in A but not in the
    // access list.
    m.place(0x3412, {0x5C});
    m.start({}, c.at, c.code, R0);
    m.step();
    EXPECT_TRUE(m.ram->accesses == c.deviceAccesses);
    EXPECT_EQ(m.cpu->PC, c.pc);
    EXPECT_EQ(m.cpu->A, c.a);
  }
}

// JSR reads its high byte after its stack accesses: a device among them that maps other
// memory at the code's address has that memory read.
TYPED_TEST(CpuBus, JsrHighByteAfterARemap) {
  FlatMachine<TypeParam> m(false, 16, 6);
  // The stack page covers 0x01C0 to 0x01FF and so includes the pushes at 0x01FD and 0x01FC; the
  // code page covers 0x0200 to 0x023F.
  constexpr uInt16 kStackPage = 0x01C0 >> 6, kCodePage = 0x0200 >> 6;
  m.system.setPageAccess(kStackPage, {nullptr, nullptr, m.ram});
  uInt8 other[64] = {};
  // Offset 2 of the code page is 0x0202, where JSR keeps its high byte.
  other[2] = 0x45;
  // Only a write swaps the page, so the stack read before the pushes leaves it alone. By the first
  // push the low byte 0x00 has already been read from the original memory.
  m.ram->onAccess = [&](const FlatRam::Access& access) {
    if (access.write) m.system.setPageAccess(kCodePage, {other, other, m.ram});
  };
  m.start({}, 0x0200, {0x20, 0x00, 0x30}, R0);
  m.step();
  // Low byte 0x00 from the original page and high byte 0x45 from the new one. A high byte fetched
  // before the pushes would give 0x3000.
  EXPECT_EQ(m.cpu->PC, 0x4500);
}

const Bytes kHaltingOpcodes = {0x02, 0x12, 0x22, 0x32, 0x42, 0x52,
                               0x62, 0x72, 0x92, 0xB2, 0xD2, 0xF2};

TEST(CpuHalt, HighTreatsHaltingOpcodesAsOneCycle) {
  for (uInt8 opcode : kHaltingOpcodes) {
    SCOPED_TRACE(static_cast<int>(opcode));
    FlatMachine<M6502High> m;
    // The LDA #$07 behind the halting opcode shows whether execution goes on.
    m.load(0x0200, {opcode, 0xA9, 0x07});
    EXPECT_TRUE(m.cpu->execute(2));
    EXPECT_EQ(m.cpu->A, 0x07);
    EXPECT_EQ(m.cpu->PC, 0x0203);
    // One cycle for the halting opcode and two for LDA immediate, counted from the reset.
    EXPECT_EQ(m.system.cycles(), 1u + 2u);
    EXPECT_TRUE(m.ram->accesses.front() == r(0x0200, opcode));
    // With three cycles in all, this read is the fetch of the LDA and not a dummy read by the
    // halting opcode.
    EXPECT_TRUE(m.ram->accesses[1] == r(0x0201, 0xA9));
  }
}

TEST(CpuHalt, LowStopsUntilReset) {
  for (uInt8 opcode : kHaltingOpcodes) {
    SCOPED_TRACE(static_cast<int>(opcode));
    FlatMachine<M6502Low> m;
    m.load(0x0200, {opcode, 0xA9, 0x07});
    // Of the five instructions asked for, the first one halts, so execute() reports failure with
    // PC just past the opcode.
    EXPECT_FALSE(m.cpu->execute(5));
    EXPECT_EQ(m.cpu->PC, 0x0201);
    EXPECT_EQ(m.system.cycles(), 2u);
    // The halt persists across calls: each fails again, and PC and A stay as they were, so the LDA
    // is never reached.
    for (int call = 0; call < 3; ++call)
      EXPECT_FALSE(m.cpu->execute(5));
    EXPECT_EQ(m.cpu->PC, 0x0201);
    EXPECT_EQ(m.cpu->A, 0);
    m.system.reset();
    // Replaces the halting opcode itself. The reset vector still points at 0x0200, so the next
    // instruction is this LDA, and its success shows that the reset ended the halt.
    m.place(0x0200, {0xA9, 0x07});
    EXPECT_TRUE(m.cpu->execute(1));
    EXPECT_EQ(m.cpu->A, 0x07);
  }
}

// Number of bytes after the opcode. The default covers the modes with a single operand byte, such
// as ZeroX, IndirectY and Relative. Invalid counts as 0 because M6502High steps over just the
// opcode when it meets a halting one.
int operandLength(M6502::AddressingMode mode) {
  using Mode = M6502::AddressingMode;
  switch (mode) {
  case Mode::Absolute:
  case Mode::AbsoluteX:
  case Mode::AbsoluteY:
  case Mode::Indirect:
    return 2;
  case Mode::Implied:
  case Mode::Invalid:
    return 0;
  default:
    return 1;
  }
}

// BRK, JSR, RTI, RTS and both forms of JMP, whose final PC says nothing about their length.
// Branches are not listed, since with a zero offset they end at the next instruction whether taken
// or not.
bool changesFlow(uInt8 opcode) {
  return opcode == 0x00 || opcode == 0x20 || opcode == 0x40 || opcode == 0x60 || opcode == 0x4C ||
         opcode == 0x6C;
}

// The diagnostic tables agree with what the CPU does: "n/a" exactly for the opcodes that
// halt M6502Low and have no addressing mode, and every other instruction that does not jump
// moves PC past its operand as its mode says (branches are given a zero offset).
TEST(CpuTables, MnemonicsAndModesMatchExecution) {
  // The counter is an int because a uInt8 would wrap from 255 to 0 and never end the loop.
  for (int opcode = 0; opcode < 256; ++opcode) {
    SCOPED_TRACE(opcode);
    const auto code = static_cast<uInt8>(opcode);
    const bool invalid = M6502::addressingMode(code) == M6502::AddressingMode::Invalid;
    EXPECT_EQ(std::strcmp(M6502::mnemonic(code), "n/a") == 0, invalid);
    FlatMachine<M6502Low> low(false);
    // Only the opcode is placed; the operand bytes are the zeros of fresh memory, which is what
    // gives branches their zero offset.
    low.load(0x0200, {code});
    EXPECT_EQ(low.cpu->execute(1), !invalid);
    // Placed after the table and halt checks, so jumping opcodes still go through those and skip
    // only the PC check.
    if (changesFlow(code)) continue;
    FlatMachine<M6502High> high(false);
    high.load(0x0200, {code});
    high.cpu->execute(1);
    // For LDA absolute, 0xAD, the mode gives 2 operand bytes and PC must be 0x0203.
    EXPECT_EQ(high.cpu->PC, 0x0201 + operandLength(M6502::addressingMode(code)));
  }
}

// Both timing models agree on every opcode's duration, without and with page crossings and
// taken branches; they differ only where the table is known to: LAX zero page takes 4 cycles
// in the table and 3 accesses, and the halting opcodes.
TEST(CpuTables, TableTimingMatchesBusCycles) {
  // The fill byte serves as operand, pointer and data alike, and the index goes into both X and Y.
  struct Setup {
    const char* name;
    uInt16 at;
    uInt8 fill, index;
  };
  // In the second setup an absolute operand is 0x0101, and adding 0xFF gives 0x0200, a crossing; a
  // pointer read from page 0 is 0x0101 too. A branch at 0x02FD continues from 0x02FF, and its
  // offset of 1 leads to 0x0300, also a crossing. With zeros throughout, neither happens.
  const Setup setups[] = {{"no page crossing", 0x0200, 0x00, 0x00},
                          {"page crossings", 0x02FD, 0x01, 0xFF}};
  for (const Setup& s : setups) {
    for (int opcode = 0; opcode < 256; ++opcode) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(opcode));
      const auto code = static_cast<uInt8>(opcode);
      FlatMachine<M6502High> high(false);
      FlatMachine<M6502Low> low(false);
      // The fill must come before load(), as it would otherwise wipe the opcode and the reset
      // vector.
      std::memset(high.ram->memory, s.fill, sizeof high.ram->memory);
      std::memset(low.ram->memory, s.fill, sizeof low.ram->memory);
      high.load(s.at, {code});
      low.load(s.at, {code});
      // Set after load() so that the reset cannot replace them. The flags stay as the reset leaves
      // them, so of two opposite branches such as BNE and BEQ one is taken.
      high.cpu->X = high.cpu->Y = low.cpu->X = low.cpu->Y = s.index;
      const uInt32 highCycles = high.step();
      const uInt32 lowCycles = low.step();
      // Halting opcodes have no common duration: M6502High spends one cycle, while M6502Low
      // charges the table's base count before it stops.
      if (M6502::addressingMode(code) == M6502::AddressingMode::Invalid) {
        EXPECT_EQ(highCycles, 1u);
        EXPECT_EQ(lowCycles, M6502::baseCycles(code));
      } else {
        EXPECT_EQ(lowCycles, highCycles + (code == 0xA7 ? 1 : 0));
      }
    }
  }
}

// Upper case marks exactly the 151 documented instructions.
TEST(CpuTables, DocumentedOpcodeCount) {
  // Counted from the first letter of each mnemonic. The "n/a" of the halting opcodes is lower
  // case, so they do not count. The cast to unsigned char keeps isupper() defined where char is
  // signed.
  int documented = 0;
  for (int opcode = 0; opcode < 256; ++opcode)
    if (std::isupper(static_cast<unsigned char>(M6502::mnemonic(static_cast<uInt8>(opcode))[0])))
      ++documented;
  EXPECT_EQ(documented, 151);
}

} // namespace
