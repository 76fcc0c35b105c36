// execute's status bits, the interrupt service, and the CPU's piece of a saved state.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "Deserializer.hxx"
#include "FlatBus.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "Serializer.hxx"

namespace {

using Bytes = std::vector<uInt8>;

template <class Cpu> class CpuExecute : public ::testing::Test {};
using Variants = ::testing::Types<M6502High, M6502Low>;
TYPED_TEST_SUITE(CpuExecute, Variants, VariantName);

// STA $0F00 raises the requests; the vectors lead to NOPs.
template <class Cpu> void loadRequestProgram(FlatMachine<Cpu>& m) {
  // Vectors are stored low byte first, so IRQ leads to 0x0400 and NMI to 0x0500, and PC alone
  // tells which request was served.
  m.place(0xFFFE, {0x00, 0x04});
  m.place(0xFFFA, {0x00, 0x05});
  m.place(0x0400, {0xEA});
  m.place(0x0500, {0xEA});
  m.load(0x0200, {0x8D, 0x00, 0x0F, 0xEA});
  // SP is 0xFF after load, as SavesTheFieldsInOrder expects. From 0xFD the three bytes of an
  // interrupt land at 0x01FD, 0x01FC and 0x01FB.
  m.cpu->SP = 0xFD;
}

TYPED_TEST(CpuExecute, InterruptService) {
  struct Case {
    const char* name;
    uInt8 status;
    bool irq, nmi;
    uInt16 pc;
    bool served;
    uInt8 pushed, after;
  };
  const std::vector<Case> cases = {
      {"IRQ with I clear; D is cleared", 0x29, true, false, 0x0400, true, 0x29, 0x25},
      {"IRQ pushes bit 4 clear", 0x30, true, false, 0x0400, true, 0x20, 0x34},
      {"IRQ with I set is dropped", 0x24, true, false, 0x0203, false, 0, 0x24},
      {"NMI with I set", 0x2C, false, true, 0x0500, true, 0x2C, 0x24},
      {"IRQ and NMI with I clear: IRQ", 0x20, true, true, 0x0400, true, 0x20, 0x24},
      {"IRQ and NMI with I set: NMI", 0x24, true, true, 0x0500, true, 0x24, 0x24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatMachine<TypeParam> m;
    loadRequestProgram(m);
    m.cpu->setStatusByte(c.status);
    // The requests come from inside the store's write, while execute is running, since those made
    // before the call are dropped.
    m.ram->onAccess = [&](const FlatRam::Access& access) {
      if (!access.write || access.address != 0x0F00) return;
      if (c.irq) m.cpu->irq();
      if (c.nmi) m.cpu->nmi();
    };
    // The service belongs to the same call as the instruction that raised it, so execute(1) ends
    // at the vector's target with the NOP there not yet run.
    EXPECT_TRUE(m.cpu->execute(1));
    EXPECT_EQ(m.cpu->PC, c.pc);
    EXPECT_EQ(m.cpu->statusByte(), c.after);
    // STA takes 4 cycles and the service 7 more. The distinct accesses stay at STA's four: 0x0200,
    // 0x0201, 0x0202 and 0x0F00.
    EXPECT_EQ(m.system.cycles(), 4u + (c.served ? 7u : 0u));
    EXPECT_EQ(m.cpu->distinctAccesses(), 4u);
    EXPECT_EQ(m.cpu->SP, c.served ? 0xFA : 0xFD);
    if (c.served) {
      // The return address is 0x0203, the instruction after STA, pushed high byte first.
      EXPECT_EQ(m.ram->memory[0x01FD], 0x02);
      EXPECT_EQ(m.ram->memory[0x01FC], 0x03);
      EXPECT_EQ(m.ram->memory[0x01FB], c.pushed);
    }
    // Both requests are gone: the next instruction runs plainly.
    m.ram->onAccess = nullptr;
    EXPECT_TRUE(m.cpu->execute(1));
    EXPECT_EQ(m.cpu->PC, c.pc + 1);
    EXPECT_EQ(m.system.cycles(), 6u + (c.served ? 7u : 0u));
  }
}

// Requests made before execute are cleared by it, like a stop request.
TYPED_TEST(CpuExecute, RequestsBeforeExecuteAreCleared) {
  FlatMachine<TypeParam> m;
  loadRequestProgram(m);
  m.cpu->irq();
  m.cpu->nmi();
  m.cpu->stop();
  EXPECT_TRUE(m.cpu->execute(2));
  // STA and the NOP ran in sequence. A surviving stop would have ended the run at 0x0203, and a
  // surviving interrupt would have left PC near a vector's target.
  EXPECT_EQ(m.cpu->PC, 0x0204);
}

TYPED_TEST(CpuExecute, StopEndsExecuteAfterTheInstruction) {
  FlatMachine<TypeParam> m;
  loadRequestProgram(m);
  m.ram->onAccess = [&](const FlatRam::Access& access) {
    if (access.write && access.address == 0x0F00) m.cpu->stop();
  };
  // A stop is not a failure: execute returns true after the store, with 99 instructions left
  // undone. The call after it shows that the stop does not linger.
  EXPECT_TRUE(m.cpu->execute(100));
  EXPECT_EQ(m.cpu->PC, 0x0203);
  m.ram->onAccess = nullptr;
  EXPECT_TRUE(m.cpu->execute(1));
  EXPECT_EQ(m.cpu->PC, 0x0204);
}

TYPED_TEST(CpuExecute, RunsExactlyTheNumberAsked) {
  FlatMachine<TypeParam> m;
  m.load(0x0200, {0xE8, 0xE8, 0xE8, 0xE8, 0xE8});
  // Zero instructions succeed and cost no cycles.
  EXPECT_TRUE(m.cpu->execute(0));
  EXPECT_EQ(m.cpu->X, 0);
  EXPECT_EQ(m.system.cycles(), 0u);
  EXPECT_TRUE(m.cpu->execute(3));
  EXPECT_EQ(m.cpu->X, 3);
  EXPECT_EQ(m.system.cycles(), 6u);
}

// The piece of a saved state, field by field: name, A X Y SP IR PC, N V B D I nonZero C,
// the execution status, and for M6502High the distinct-access count and last address.
struct Piece {
  std::string name;
  // Each register has a value of its own, so two fields written in the wrong order change the
  // bytes.
  Int32 a = 0x11, x = 0x22, y = 0x33, sp = 0x44, ir = 0x55, pc = 0x1234;
  // nonZero is the inverse of the Z flag. These values make the status byte 0x80 for N, 0x20, 0x10
  // for B and 0x04 for I, with Z clear.
  bool flags[7] = {true, false, true, false, true, true, false};
  Int32 execStatus = 0x02, distinct = 77, last = 0xBEEF;

  std::string bytes() const {
    Serializer out;
    out.openBuffer();
    out.putString(name);
    for (Int32 value : {a, x, y, sp, ir, pc})
      out.putInt(value);
    for (bool flag : flags)
      out.putBool(flag);
    out.putInt(execStatus);
    // M6502Low's piece ends with the execution status, so a change to `distinct` or `last` has no
    // effect on its bytes.
    if (name == "M6502High") {
      out.putInt(distinct);
      out.putInt(last);
    }
    return out.data();
  }
};

template <class Cpu> std::string saved(Cpu& cpu) {
  Serializer out;
  out.openBuffer();
  EXPECT_TRUE(cpu.save(out));
  return out.data();
}

template <class Cpu> Piece pieceOf(Cpu& cpu) {
  Piece p;
  p.name = cpu.name();
  return p;
}

TYPED_TEST(CpuExecute, SavesTheFieldsInOrder) {
  FlatMachine<TypeParam> m;
  m.load(0x0200, {0xA9, 0x11, 0xA2, 0x22, 0xA0, 0x33, 0xF8, 0x38, 0x02, 0xEA, 0xEA});
  // M6502High passes the halting opcode and runs the two NOPs; M6502Low stops at it.
  m.cpu->execute(isHigh<TypeParam>() ? 8 : 9);
  TypeParam& cpu = *m.cpu;
  Piece expected = pieceOf(cpu);
  expected.sp = 0xFF;
  expected.ir = isHigh<TypeParam>() ? 0xEA : 0x02;
  expected.pc = isHigh<TypeParam>() ? 0x020B : 0x0209;
  const bool flags[7] = {false, false, false, true, false, true, true};
  std::copy(flags, flags + 7, expected.flags);
  expected.execStatus = isHigh<TypeParam>() ? 0 : M6502::kFatalErrorBit;
  // Copied from the CPU itself, so this test checks where the count is stored and not its value.
  expected.distinct = static_cast<Int32>(cpu.distinctAccesses());
  expected.last = 0x020B;
  EXPECT_EQ(saved(cpu), expected.bytes());
}

TYPED_TEST(CpuExecute, LoadRestoresEveryField) {
  FlatMachine<TypeParam> m;
  const Piece piece = pieceOf(*m.cpu);
  Deserializer in(piece.bytes());
  ASSERT_TRUE(m.cpu->load(in));
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(saved(*m.cpu), piece.bytes());
  EXPECT_EQ(m.cpu->PC, 0x1234);
  EXPECT_EQ(m.cpu->statusByte(), 0x80 | 0x20 | 0x10 | 0x04);
  EXPECT_FALSE(m.cpu->execute(1)); // the fatal-error bit came back with the state
  if (isHigh<TypeParam>()) {
    EXPECT_EQ(m.cpu->distinctAccesses(), 77u);
  }
}

// A round trip through a live machine: the copy continues exactly like the original.
TYPED_TEST(CpuExecute, RoundTripContinuesIdentically) {
  // X counts down from 5 through DEX and BNE, then INC $80 and a jump back, 13 instructions a
  // pass. Seven instructions end inside the countdown with X at 2, so the copy must take over a
  // half-finished loop.
  const Bytes program = {0xA2, 0x05, 0xCA, 0xD0, 0xFD, 0xE6, 0x80, 0x4C, 0x00, 0x02};
  FlatMachine<TypeParam> a, b;
  a.load(0x0200, program);
  b.load(0x0200, program);
  a.cpu->execute(7);
  Deserializer in(saved(*a.cpu));
  ASSERT_TRUE(b.cpu->load(in));
  // The CPU's piece holds no memory, so the counter cell is carried over by hand.
  b.ram->memory[0x80] = a.ram->memory[0x80];
  a.cpu->execute(50);
  b.cpu->execute(50);
  EXPECT_EQ(saved(*a.cpu), saved(*b.cpu));
  EXPECT_EQ(a.ram->memory[0x80], b.ram->memory[0x80]);
}

// Refused pieces leave the CPU exactly as it was.
TYPED_TEST(CpuExecute, RefusesBadPieces) {
  FlatMachine<TypeParam> m;
  m.load(0x0200, {0xA9, 0x42});
  m.cpu->execute(1);
  const std::string before = saved(*m.cpu);

  std::vector<std::pair<std::string, std::string>> bad;
  FlatMachine<std::conditional_t<isHigh<TypeParam>(), M6502Low, M6502High>> other;
  other.load(0x0200, {0xA9, 0x42});
  other.cpu->execute(1);
  bad.emplace_back("the other variant's piece", saved(*other.cpu));
  const std::string good = pieceOf(*m.cpu).bytes();
  // The full length is left out of the loop, since that piece is valid.
  for (size_t length = 0; length < good.size(); length += 3)
    bad.emplace_back("truncated to " + std::to_string(length), good.substr(0, length));
  const std::vector<std::pair<const char*, Int32 Piece::*>> fields = {
      {"A", &Piece::a},   {"X", &Piece::x},   {"Y", &Piece::y},
      {"SP", &Piece::sp}, {"IR", &Piece::ir}, {"execution status", &Piece::execStatus}};
  for (const auto& field : fields) {
    Piece p = pieceOf(*m.cpu);
    // 0x100 is the first value that does not fit in eight bits.
    p.*field.second = 0x100;
    bad.emplace_back(std::string(field.first) + " out of range", p.bytes());
  }
  Piece wide = pieceOf(*m.cpu);
  wide.pc = 0x10000;
  bad.emplace_back("PC out of range", wide.bytes());
  // M6502Low does not write this field, so the same change would leave its piece valid and the
  // load would succeed.
  if (isHigh<TypeParam>()) {
    Piece p = pieceOf(*m.cpu);
    p.last = -1;
    bad.emplace_back("last access address out of range", p.bytes());
  }
  std::string marker = good;
  // Skips the name's four-byte length, the name and six four-byte integers: 4 + 9 + 24 = 37 for
  // M6502High.
  marker[4 + std::string(m.cpu->name()).size() + 6 * 4] = 0x00; // first boolean marker
  bad.emplace_back("a boolean marker that is neither value", marker);

  // One machine takes all the pieces in turn, so a trace left by any of them also shows in the
  // comparisons after it.
  for (const auto& piece : bad) {
    SCOPED_TRACE(piece.first);
    Deserializer in(piece.second);
    EXPECT_FALSE(m.cpu->load(in));
    EXPECT_EQ(saved(*m.cpu), before);
  }
}

// A whole machine saved with one variant does not load into a machine with the other, and
// the refused load changes nothing.
TYPED_TEST(CpuExecute, MachineStateOfTheOtherVariantIsRefused) {
  FlatMachine<std::conditional_t<isHigh<TypeParam>(), M6502Low, M6502High>> other;
  other.load(0x0200, {0xA9, 0x42, 0xEA});
  other.cpu->execute(2);
  Serializer state;
  state.openBuffer();
  ASSERT_TRUE(other.system.saveState("md5", state));

  FlatMachine<TypeParam> m;
  m.load(0x0200, {0xA2, 0x17});
  m.cpu->execute(1);
  const std::string before = saved(*m.cpu);
  const uInt32 cycles = m.system.cycles();
  Deserializer in(state.data());
  // Both sides give the same "md5" text, so that is not the ground for the refusal. The cycle
  // count must hold as well, so the system's own part stays untouched too.
  EXPECT_FALSE(m.system.loadState("md5", in));
  EXPECT_EQ(saved(*m.cpu), before);
  EXPECT_EQ(m.system.cycles(), cycles);
}

} // namespace
