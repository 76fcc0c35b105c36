#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "TiaMachine.hxx"

// Register-level behaviour: the bus is moved to a beam position and a register is written or
// read there, with no CPU running. The window starts at scanline 0 and pixel 0, so frame row
// r is scanline r.

namespace {

constexpr uInt8 kBK = 0x02, kPF = 0x88, kP0 = 0x1E, kP1 = 0x44;

// TIA registers.
enum : uInt8 {
  VSYNC = 0x00,
  VBLANK = 0x01,
  WSYNC = 0x02,
  RSYNC = 0x03,
  NUSIZ0 = 0x04,
  NUSIZ1 = 0x05,
  COLUP0 = 0x06,
  COLUP1 = 0x07,
  COLUPF = 0x08,
  COLUBK = 0x09,
  CTRLPF = 0x0A,
  REFP0 = 0x0B,
  PF0 = 0x0D,
  PF1 = 0x0E,
  PF2 = 0x0F,
  RESP0 = 0x10,
  RESP1 = 0x11,
  RESM0 = 0x12,
  RESM1 = 0x13,
  RESBL = 0x14,
  AUDV0 = 0x19,
  GRP0 = 0x1B,
  GRP1 = 0x1C,
  ENAM0 = 0x1D,
  ENAM1 = 0x1E,
  ENABL = 0x1F,
  HMP0 = 0x20,
  HMM0 = 0x22,
  VDELP0 = 0x25,
  RESMP0 = 0x28,
  HMOVE = 0x2A,
  CXCLR = 0x2C,
  CXM0P = 0x00,
  CXP0FB = 0x02,
  CXPPMM = 0x07,
  INPT0 = 0x08,
  INPT4 = 0x0C
};

PropertyValues window(PropertyValues extra = {}) {
  extra.emplace(Properties::Display_YStart, "0");
  extra.emplace(Properties::Display_Height, "200");
  return extra;
}

class Beam : public TiaMachine {
public:
  explicit Beam(PropertyValues extra = {}) : TiaMachine(idleImage(), window(std::move(extra))) {}

  void colors(uInt32 line) {
    write(line, 0, COLUBK, kBK);
    write(line, 1, COLUPF, kPF);
    write(line, 2, COLUP0, kP0);
    write(line, 3, COLUP1, kP1);
  }
  // Draws everything up to the start of the given line.
  void drawTo(uInt32 line) { read(line, 0, 0x0E); }
  std::vector<uInt32> pixelsOf(uInt32 row, uInt8 color) {
    std::vector<uInt32> xs;
    for (uInt32 x = 0; x < tia().width(); ++x)
      if (this->row(row)[x] == color) xs.push_back(x);
    return xs;
  }
  // The 15 latch bits as the eight registers show them, bit 7 of CXM0P first.
  uInt16 latches(uInt32 line) {
    uInt16 bits = 0;
    for (uInt8 reg = 0; reg < 8; ++reg) {
      const uInt8 value = read(line, 10 + reg, reg);
      bits = static_cast<uInt16>(bits << 2 | value >> 6);
    }
    return bits;
  }
};

std::vector<uInt32> run(uInt32 first, uInt32 count) {
  std::vector<uInt32> xs;
  for (uInt32 i = 0; i < count; ++i)
    xs.push_back((first + i) % 160);
  std::sort(xs.begin(), xs.end());
  return xs;
}

struct HmoveCase {
  uInt32 cycle;
  uInt8 nibble;
  int move;
};

class HmoveMoves : public ::testing::TestWithParam<HmoveCase> {};

// RESP0 at cycle 40 puts player 0 at 57; HMOVE then moves it by the table's amount.
TEST_P(HmoveMoves, MovePlayerByCycleAndNibble) {
  const HmoveCase& c = GetParam();
  Beam beam;
  beam.colors(0);
  beam.write(1, 40, RESP0, 0);
  beam.write(1, 70, GRP0, 0x80);
  beam.write(2, 0, HMP0, static_cast<uInt8>(c.nibble << 4));
  beam.write(3, c.cycle, HMOVE, 0);
  beam.drawTo(6);
  EXPECT_EQ(beam.pixelsOf(5, kP0), run((57 + 160 + c.move) % 160, 1));
}

INSTANTIATE_TEST_SUITE_P(Table, HmoveMoves,
                         ::testing::Values(HmoveCase{0, 0x1, -1}, HmoveCase{3, 0x7, -7},
                                           HmoveCase{3, 0x8, 8}, HmoveCase{10, 0x7, -2},
                                           HmoveCase{12, 0x3, 0}, HmoveCase{15, 0xF, 2},
                                           HmoveCase{20, 0x0, 6}, HmoveCase{21, 0x8, 0},
                                           HmoveCase{54, 0x7, 0}, HmoveCase{55, 0x7, -1},
                                           HmoveCase{64, 0x0, -1}, HmoveCase{74, 0x0, -8},
                                           HmoveCase{74, 0xF, -7}, HmoveCase{75, 0x8, 8}));

// An HMOVE at cycles 0-20 blacks out pixels 0-7 of its line, one at cycle 75 those of the next
// line, when the game allows the blanks; cycles 21-74 black out nothing.
TEST(Hmove, BlanksTheLineStartOnlyWhenAllowed) {
  struct Case {
    uInt32 cycle;
    int blankedLine; // -1: none
  };
  const Case cases[] = {{0, 2}, {3, 2}, {20, 2}, {21, -1}, {74, -1}, {75, 3}};
  for (const char* allowed : {"YES", "NO"}) {
    for (const Case& c : cases) {
      Beam beam({{Properties::Emulation_HmoveBlanks, allowed}});
      beam.colors(0);
      beam.write(2, c.cycle, HMOVE, 0);
      beam.drawTo(5);
      for (int line = 2; line <= 4; ++line) {
        const bool blanked = line == c.blankedLine && std::string(allowed) == "YES";
        const uInt32 blank = blanked ? 8 : 0;
        EXPECT_EQ(beam.pixelsOf(static_cast<uInt32>(line), kBK), run(blank, 160 - blank))
            << allowed << " HMOVE at cycle " << c.cycle << ", line " << line;
      }
    }
  }
}

struct ResetCase {
  uInt8 reg;
  uInt32 cycle;
  uInt8 nusiz;
  uInt32 first;
  uInt32 count;
  int hmoveCycle = -1; // an HMOVE earlier on the same line; -1: none
  uInt8 motion = 0;    // the object's motion register before that HMOVE
};

void PrintTo(const ResetCase& c, std::ostream* os) {
  *os << "reg " << int(c.reg) << " at " << c.cycle << " HMOVE at " << c.hmoveCycle << " motion "
      << int(c.motion);
}

class PositionResets : public ::testing::TestWithParam<ResetCase> {};

// Where the object shows on the next line after its reset register is written (an HMOVE
// before the reset only changes where it lands: the reset overrides the move).
TEST_P(PositionResets, PlaceTheObject) {
  const ResetCase& c = GetParam();
  const bool one = c.reg == RESP1 || c.reg == RESM1;
  const uInt8 enable = c.reg == RESBL ? ENABL : one ? ENAM1 : ENAM0;
  const uInt8 graphics = one ? GRP1 : GRP0;
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, one ? NUSIZ1 : NUSIZ0, c.nusiz);
  beam.write(1, 1, graphics, 0xFF);
  beam.write(1, 2, enable, 0x02);
  beam.write(1, 3, CTRLPF, 0);
  beam.write(1, 4, static_cast<uInt8>(HMP0 + c.reg - RESP0), c.motion);
  if (c.hmoveCycle >= 0) beam.write(2, static_cast<uInt32>(c.hmoveCycle), HMOVE, 0);
  beam.write(2, c.cycle, c.reg, 0);
  beam.write(3, 0, c.reg == RESP0 || c.reg == RESP1 ? enable : graphics, 0);
  beam.drawTo(5);
  EXPECT_EQ(beam.pixelsOf(4, c.reg == RESBL ? kPF : one ? kP1 : kP0), run(c.first, c.count));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionResets,
    ::testing::Values(ResetCase{RESP0, 10, 0, 3, 8}, ResetCase{RESP0, 22, 0, 3, 8},
                      ResetCase{RESP0, 40, 0, 57, 8}, ResetCase{RESP0, 74, 0, 159, 8},
                      ResetCase{RESP0, 40, 5, 58, 16}, ResetCase{RESP0, 40, 7, 58, 32},
                      ResetCase{RESM0, 10, 0, 2, 1}, ResetCase{RESM0, 40, 0x20, 56, 4},
                      ResetCase{RESM0, 40, 5, 56, 1}, ResetCase{RESBL, 10, 0, 2, 1},
                      ResetCase{RESBL, 40, 0, 56, 1},
                      // A few clocks after an HMOVE: RESM0 60 clocks after lands at 8 with a
                      // motion value, RESM1 9 clocks after at 3, RESBL 54, 9, 21 or 18 clocks
                      // after at 10, 3, 6, 5.
                      ResetCase{RESM0, 23, 0, 8, 1, 3, 0x70}, ResetCase{RESM0, 23, 0, 5, 1},
                      ResetCase{RESM1, 6, 0, 3, 1, 3}, ResetCase{RESM1, 6, 0, 2, 1, 2},
                      ResetCase{RESBL, 20, 0, 10, 1, 2}, ResetCase{RESBL, 23, 0, 10, 1, 5},
                      ResetCase{RESBL, 6, 0, 3, 1, 3}, ResetCase{RESBL, 10, 0, 6, 1, 3},
                      ResetCase{RESBL, 9, 0, 5, 1, 3}, ResetCase{RESBL, 9, 0, 2, 1, 2},
                      // In the blank an early HMOVE stretches, a reset waits for its end.
                      ResetCase{RESP1, 24, 0, 11, 8, 0}, ResetCase{RESM1, 24, 0, 10, 1, 0},
                      ResetCase{RESBL, 24, 0, 10, 1, 0}, ResetCase{RESP0, 23, 5, 12, 16, 3},
                      ResetCase{RESM0, 23, 0x20, 10, 4, 3}));

// Only an HMOVE early in the reset's own line (cycles 0-20) stretches its blank and holds a
// reset at cycle 23 (clock 69) to pixel 11; the HMOVE bars being drawn or not plays no part.
TEST(PositionReset, IsHeldOnlyByAnEarlyHmoveOfItsLine) {
  struct Case {
    uInt32 hmoveLine, hmoveCycle;
    const char* bars;
    uInt32 first;
  };
  const Case cases[] = {{2, 3, "YES", 11}, {2, 3, "NO", 11},  {2, 20, "YES", 11},
                        {2, 21, "YES", 6}, {1, 75, "YES", 6}, {1, 3, "YES", 6}};
  for (const Case& c : cases) {
    Beam beam({{Properties::Emulation_HmoveBlanks, c.bars}});
    beam.colors(0);
    beam.write(1, 4, GRP0, 0xFF);
    beam.write(c.hmoveLine, c.hmoveCycle, HMOVE, 0);
    beam.write(2, 23, RESP0, 0);
    beam.drawTo(5);
    EXPECT_EQ(beam.pixelsOf(4, kP0), run(c.first, 8))
        << "HMOVE on line " << c.hmoveLine << " cycle " << c.hmoveCycle << ", bars " << c.bars;
  }
}

// A reset inside a double-size player lets the copy draw on for 11 clocks, then blanks the
// rest of the line; the next line shows the player at its new place.
TEST(PositionReset, InsideADoublePlayerBlanksTheRestOfTheLine) {
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, NUSIZ0, 5);
  beam.write(1, 1, GRP0, 0xFF);
  beam.write(1, 29, RESP0, 0); // h = 87: position 24
  beam.write(3, 31, RESP0, 0); // h = 93: position 30, inside the copy at 25..40
  beam.drawTo(5);
  EXPECT_EQ(beam.pixelsOf(2, kP0), run(25, 16));
  EXPECT_EQ(beam.pixelsOf(3, kP0), run(25, 36 - 25));
  EXPECT_EQ(beam.pixelsOf(4, kP0), run(31, 16));
}

struct TimedWrite {
  uInt32 line, cycle;
  uInt8 reg, value;
};

struct WriteEffectCase {
  const char* what;
  std::vector<TimedWrite> writes;
  uInt32 line;
  uInt8 color;
  std::vector<std::pair<uInt32, uInt32>> runs; // first pixel, count
};

void PrintTo(const WriteEffectCase& c, std::ostream* os) {
  *os << c.what;
}

class WriteEffects : public ::testing::TestWithParam<WriteEffectCase> {};

// Where a write shows: its delay in clocks (PF0-PF2 by the CPU cycle in the line, NUSIZ 8,
// GRP 1), CTRLPF's reflection only before clock 147, vertical delay, reflection and RESMP.
TEST_P(WriteEffects, ShowWhereTheBeamIsAfterTheDelay) {
  const WriteEffectCase& c = GetParam();
  Beam beam;
  beam.colors(0);
  for (const TimedWrite& w : c.writes)
    beam.write(w.line, w.cycle, w.reg, w.value);
  beam.drawTo(c.line + 1);
  std::vector<uInt32> expected;
  for (const auto& [first, count] : c.runs)
    for (uInt32 x : run(first, count))
      expected.push_back(x);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(beam.pixelsOf(c.line, c.color), expected) << c.what;
}

// Player 0 at 57 (RESP0 at cycle 40); PF1 covers pixels 16-47 and 96-127, PF2 48-79.
const TimedWrite kPlayerAt57 = {1, 40, RESP0, 0};

INSTANTIATE_TEST_SUITE_P(
    Table, WriteEffects,
    ::testing::Values(
        WriteEffectCase{
            "PF1 at cycle 28, 4 clocks", {{3, 28, PF1, 0xFF}}, 3, kPF, {{20, 28}, {96, 32}}},
        WriteEffectCase{
            "PF1 at cycle 29, 5 clocks", {{3, 29, PF1, 0xFF}}, 3, kPF, {{24, 24}, {96, 32}}},
        WriteEffectCase{
            "PF1 at cycle 30, 2 clocks", {{3, 30, PF1, 0xFF}}, 3, kPF, {{24, 24}, {96, 32}}},
        WriteEffectCase{
            "PF1 at cycle 31, 3 clocks", {{3, 31, PF1, 0xFF}}, 3, kPF, {{28, 20}, {96, 32}}},
        WriteEffectCase{"CTRLPF reflect at clock 144",
                        {{1, 0, PF2, 0xFF}, {3, 48, CTRLPF, 1}},
                        3,
                        kPF,
                        {{48, 64}}},
        WriteEffectCase{"CTRLPF reflect at clock 180",
                        {{1, 0, PF2, 0xFF}, {3, 60, CTRLPF, 1}},
                        3,
                        kPF,
                        {{48, 32}, {128, 32}}},
        WriteEffectCase{"CTRLPF reflect, next line",
                        {{1, 0, PF2, 0xFF}, {3, 60, CTRLPF, 1}},
                        4,
                        kPF,
                        {{48, 64}}},
        WriteEffectCase{"NUSIZ0 8 clocks",
                        {kPlayerAt57, {1, 41, GRP0, 0xFF}, {3, 25, NUSIZ0, 1}},
                        3,
                        kP0,
                        {{57, 8}, {73, 8}}},
        WriteEffectCase{"GRP0 1 clock",
                        {kPlayerAt57, {1, 41, GRP0, 0xFF}, {3, 41, GRP0, 0xF0}},
                        3,
                        kP0,
                        {{57, 4}}},
        WriteEffectCase{"VDELP0 holds GRP0",
                        {kPlayerAt57, {1, 41, VDELP0, 1}, {1, 42, GRP0, 0xF0}},
                        3,
                        kP0,
                        {}},
        WriteEffectCase{"VDELP0 shows GRP0 after GRP1",
                        {kPlayerAt57, {1, 41, VDELP0, 1}, {1, 42, GRP0, 0xF0}, {3, 0, GRP1, 0}},
                        3,
                        kP0,
                        {{57, 4}}},
        WriteEffectCase{"REFP0 reverses the graphics",
                        {kPlayerAt57, {1, 41, REFP0, 8}, {1, 42, GRP0, 0xF0}},
                        3,
                        kP0,
                        {{61, 4}}},
        // Written at pixel 58: 57 and 58 still unreflected, the reflected nibble from 59 on.
        WriteEffectCase{"REFP0 1 clock",
                        {kPlayerAt57, {1, 41, GRP0, 0xF0}, {3, 42, REFP0, 8}},
                        3,
                        kP0,
                        {{57, 2}, {61, 4}}},
        WriteEffectCase{"RESMP0 hides the missile",
                        {kPlayerAt57, {1, 41, RESMP0, 2}, {1, 42, ENAM0, 2}},
                        2,
                        kP0,
                        {}},
        WriteEffectCase{"RESMP0 release centres it",
                        {kPlayerAt57, {1, 41, RESMP0, 2}, {1, 42, ENAM0, 2}, {3, 0, RESMP0, 0}},
                        3,
                        kP0,
                        {{61, 1}}},
        WriteEffectCase{"RESMP0 release centres it on a double player",
                        {{1, 30, NUSIZ0, 5},
                         kPlayerAt57,
                         {1, 41, RESMP0, 2},
                         {1, 42, ENAM0, 2},
                         {3, 0, RESMP0, 0}},
                        3,
                        kP0,
                        {{65, 1}}},
        WriteEffectCase{"RESMP0 release centres it on a quad player",
                        {{1, 30, NUSIZ0, 7},
                         kPlayerAt57,
                         {1, 41, RESMP0, 2},
                         {1, 42, ENAM0, 2},
                         {3, 0, RESMP0, 0}},
                        3,
                        kP0,
                        {{73, 1}}}));

// HMM0 changed from 7 to 6 exactly 21 cycles after HMOVE: missile 0 (at 56, moved to 49)
// then jumps left by 33, 0, 17, 18 clocks at the ends of the following lines, two pixels wide
// after the 33 and hidden after the 0, until the next HMOVE.
TEST(Hmove, Missile0QuirkMovesItLineByLine) {
  Beam beam;
  beam.colors(0);
  beam.write(1, 40, RESM0, 0);
  beam.write(1, 41, ENAM0, 2);
  beam.write(1, 42, HMM0, 0x70);
  beam.write(2, 3, HMOVE, 0);
  beam.write(2, 24, HMM0, 0x60);
  beam.write(8, 3, HMOVE, 0);
  beam.drawTo(10);
  const std::vector<std::vector<uInt32>> lines = {
      run(49, 1), run(16, 2), {}, run(159, 1), run(141, 1), run(108, 2), run(102, 1), run(102, 1)};
  for (uInt32 i = 0; i < lines.size(); ++i)
    EXPECT_EQ(beam.pixelsOf(2 + i, kP0), lines[i]) << "line " << 2 + i;
}

struct PriorityCase {
  uInt8 ctrlpf;
  bool objects;
  uInt8 expected[5];
};

class PriorityPixels : public ::testing::TestWithParam<PriorityCase> {};

// Playfield over pixels 0-47 and 80-127; player 0 over 21-28; an 8-pixel ball over 44-51.
// Probes: 10 (PF left), 90 (PF right), 22 (PF + P0), 45 (PF + BL), 50 (BL alone).
TEST_P(PriorityPixels, FollowPriorityAndScoreMode) {
  const PriorityCase& c = GetParam();
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, PF0, 0xF0);
  beam.write(1, 1, PF1, 0xFF);
  beam.write(1, 28, RESP0, 0);
  beam.write(1, 36, RESBL, 0);
  beam.write(1, 70, CTRLPF, static_cast<uInt8>(c.ctrlpf | 0x30));
  if (c.objects) {
    beam.write(1, 71, GRP0, 0xFF);
    beam.write(1, 72, ENABL, 0x02);
  }
  beam.drawTo(4);
  const uInt32 probes[5] = {10, 90, 22, 45, 50};
  for (uInt32 i = 0; i < 5; ++i)
    EXPECT_EQ(beam.row(3)[probes[i]], c.expected[i]) << "pixel " << probes[i];
}

INSTANTIATE_TEST_SUITE_P(Table, PriorityPixels,
                         ::testing::Values(PriorityCase{0x00, true, {kPF, kPF, kP0, kPF, kPF}},
                                           PriorityCase{0x02, true, {kP0, kP1, kP0, kP0, kPF}},
                                           PriorityCase{0x04, true, {kPF, kPF, kPF, kPF, kPF}},
                                           PriorityCase{0x06, true, {kPF, kPF, kPF, kPF, kPF}},
                                           PriorityCase{0x00, false, {kPF, kPF, kPF, kPF, kBK}},
                                           PriorityCase{0x02, false, {kP0, kP1, kP0, kP0, kBK}},
                                           PriorityCase{0x04, false, {kPF, kPF, kPF, kPF, kBK}},
                                           PriorityCase{0x06, false, {kP0, kP1, kP0, kP0, kBK}}));

struct CollisionCase {
  uInt8 enableA, valueA, enableB, valueB;
  uInt16 latch; // in the order latches() returns them
};

class Collisions : public ::testing::TestWithParam<CollisionCase> {};

// All six objects overlap at pixels 57-63; only the two enabled ones collide.
TEST_P(Collisions, LatchExactlyThePair) {
  const CollisionCase& c = GetParam();
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, NUSIZ0, 0x30);
  beam.write(1, 1, NUSIZ1, 0x30);
  beam.write(1, 2, CTRLPF, 0x30);
  beam.write(1, 40, RESP0, 0);
  beam.write(1, 41, RESP1, 0);
  beam.write(2, 40, RESM0, 0);
  beam.write(2, 41, RESM1, 0);
  beam.write(2, 42, RESBL, 0);
  beam.write(3, 0, c.enableA, c.valueA);
  beam.write(3, 1, c.enableB, c.valueB);
  EXPECT_EQ(beam.latches(5), c.latch);
  beam.write(6, 0, CXCLR, 0);
  EXPECT_EQ(beam.latches(6), 0);
}

// latches(): CXM0P b7 b6, CXM1P, CXP0FB, CXP1FB, CXM0FB, CXM1FB, CXBLPF, CXPPMM.
constexpr uInt16 bit(uInt32 reg, uInt32 b) {
  return static_cast<uInt16>(1u << ((7 - reg) * 2 + (b == 7 ? 1 : 0)));
}

INSTANTIATE_TEST_SUITE_P(Pairs, Collisions,
                         ::testing::Values(CollisionCase{ENAM0, 2, GRP1, 0xFF, bit(0, 7)},
                                           CollisionCase{ENAM0, 2, GRP0, 0xFF, bit(0, 6)},
                                           CollisionCase{ENAM1, 2, GRP0, 0xFF, bit(1, 7)},
                                           CollisionCase{ENAM1, 2, GRP1, 0xFF, bit(1, 6)},
                                           CollisionCase{GRP0, 0xFF, PF2, 0xFF, bit(2, 7)},
                                           CollisionCase{GRP0, 0xFF, ENABL, 2, bit(2, 6)},
                                           CollisionCase{GRP1, 0xFF, PF2, 0xFF, bit(3, 7)},
                                           CollisionCase{GRP1, 0xFF, ENABL, 2, bit(3, 6)},
                                           CollisionCase{ENAM0, 2, PF2, 0xFF, bit(4, 7)},
                                           CollisionCase{ENAM0, 2, ENABL, 2, bit(4, 6)},
                                           CollisionCase{ENAM1, 2, PF2, 0xFF, bit(5, 7)},
                                           CollisionCase{ENAM1, 2, ENABL, 2, bit(5, 6)},
                                           CollisionCase{ENABL, 2, PF2, 0xFF, bit(6, 7)},
                                           CollisionCase{GRP0, 0xFF, GRP1, 0xFF, bit(7, 7)},
                                           CollisionCase{ENAM0, 2, ENAM1, 2, bit(7, 6)}));

// Collisions exist only where pixels are computed: not under VBLANK, not above the window,
// not left of its x start, but right of its last pixel.
TEST(Collisions, OnlyWherePixelsAreComputed) {
  struct Case {
    const char* what;
    uInt32 line;
    uInt32 resetCycle;
    bool vblank;
    bool latched;
  };
  const Case cases[] = {{"in the window", 12, 40, false, true},
                        {"under VBLANK", 12, 40, true, false},
                        {"above the window", 5, 40, false, false},
                        {"left of x start", 12, 10, false, false},
                        {"right of the window", 12, 73, false, true}};
  for (const Case& c : cases) {
    TiaMachine beam(idleImage(), {{Properties::Display_YStart, "10"},
                                  {Properties::Display_XStart, "8"},
                                  {Properties::Display_Width, "144"}});
    beam.write(c.line, c.resetCycle, RESM0, 0);
    beam.write(c.line + 1, c.resetCycle, RESM1, 0);
    beam.write(c.line + 2, 0, VBLANK, c.vblank ? 0x02 : 0x00);
    beam.write(c.line + 2, 1, ENAM0, 2);
    beam.write(c.line + 2, 2, ENAM1, 2);
    const uInt8 cxppmm = beam.read(c.line + 4, 0, CXPPMM);
    EXPECT_EQ((cxppmm & 0x40) != 0, c.latched) << c.what;
  }
}

// In priority mode the playfield hides player 0 and still collides with it.
TEST(Collisions, LatchWhateverThePriority) {
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, CTRLPF, 0x04);
  beam.write(1, 1, PF2, 0xFF);
  beam.write(1, 40, RESP0, 0);
  beam.write(2, 0, GRP0, 0xFF);
  EXPECT_EQ(beam.read(4, 0, CXP0FB) & 0xC0, 0x80);
  EXPECT_EQ(beam.pixelsOf(2, kP0).size(), 0u);
}

// A switched-off object is not drawn from the next write of its register on; a state load
// switches every object on again.
TEST(ObjectSwitches, OffHidesTheObjectUntilAStateLoad) {
  struct Case {
    const char* what;
    uInt32 index;
    uInt8 reg, value, color;
    std::vector<uInt32> pixels;
  };
  std::vector<uInt32> playfield = run(0, 4);
  for (uInt32 x : run(80, 4))
    playfield.push_back(x);
  const Case cases[] = {{"player 0", 0, GRP0, 0xFF, kP0, run(57, 8)},
                        {"player 1", 1, GRP1, 0xFF, kP1, run(66, 8)},
                        {"missile 0", 2, ENAM0, 0x02, kP0, run(74, 1)},
                        {"missile 1", 3, ENAM1, 0x02, kP1, run(83, 1)},
                        {"ball", 4, ENABL, 0x02, kPF, run(92, 1)},
                        {"playfield", 5, PF0, 0x10, kPF, playfield}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Beam beam;
    beam.colors(0);
    for (uInt8 reg : {RESP0, RESP1, RESM0, RESM1, RESBL})
      beam.write(1, 40 + 3u * (reg - RESP0), reg, 0);
    EXPECT_TRUE(beam.tia().toggleObject(c.index));
    beam.write(2, 0, c.reg, c.value);
    beam.drawTo(4);
    EXPECT_TRUE(beam.pixelsOf(3, c.color).empty());

    Serializer out;
    out.openBuffer();
    ASSERT_TRUE(beam.system().saveState("tia", out));
    Deserializer in(out.data());
    ASSERT_TRUE(beam.system().loadState("tia", in));
    beam.write(5, 0, c.reg, c.value);
    beam.drawTo(7);
    EXPECT_EQ(beam.pixelsOf(6, c.color), c.pixels);
  }
}

// Bits 5-0 of every read are the last byte on the data bus.
TEST(Reads, CarryDataBusNoise) {
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, GRP0, 0xFF);
  beam.write(1, 1, GRP1, 0xFF);
  beam.write(1, 40, RESP0, 0);
  beam.write(1, 41, RESP1, 0);
  beam.write(3, 0, 0x2D, 0xAA); // a register that does nothing puts 0xAA on the bus
  EXPECT_EQ(beam.system().peek(0x0E), 0x2A);
  beam.system().poke(0x2D, 0x15);
  EXPECT_EQ(beam.system().peek(CXPPMM), 0x80 | 0x15);
  EXPECT_EQ(beam.system().peek(0x0F), 0x15); // only the low six bits of 0x95 show
}

// The dumped ports read a paddle's capacitor: 0 ohms reads charged at once, the maximum
// never charges, and VBLANK bit 7 holds all of them discharged.
TEST(InputPorts, DumpedPortsFollowTheCapacitor) {
  TiaMachine machine(idleImage(), {{Properties::Controller_Left, "PADDLES"}});
  System& system = machine.system();
  const auto inpt0 = [&system] { return system.peek(INPT0) & 0x80; };
  machine.event().set(Event::Paddle0Resistance, 0);
  EXPECT_EQ(inpt0(), 0x80);
  machine.event().set(Event::Paddle0Resistance, Controller::maximumResistance);
  // Longer than a resistance just below the maximum would need to charge (about 2000 frames).
  const double maximumNeeds = Controller::maximumResistance * 1.6 * 1e-8 * 1.19e6;
  system.incrementCycles(static_cast<uInt32>(maximumNeeds) + 1000000);
  EXPECT_EQ(inpt0(), 0);

  const Int32 resistance = 500000;
  const uInt32 needed = static_cast<uInt32>(resistance * 1.6 * 1e-8 * 1.19e6);
  machine.event().set(Event::Paddle0Resistance, resistance);
  system.poke(VBLANK, 0x80);
  system.incrementCycles(needed * 2);
  EXPECT_EQ(inpt0(), 0) << "dumped";
  system.poke(VBLANK, 0x00);
  const uInt32 released = system.cycles();
  system.incrementCycles(needed - 2);
  EXPECT_EQ(inpt0(), 0) << "charging";
  system.incrementCycles(released + needed + 2 - system.cycles());
  EXPECT_EQ(inpt0(), 0x80) << "charged";
}

TEST(InputPorts, FireButtonsReadPinSix) {
  TiaMachine machine(idleImage());
  EXPECT_EQ(machine.system().peek(INPT4) & 0x80, 0x80);
  machine.event().set(Event::LeftJoyFire, 1);
  EXPECT_EQ(machine.system().peek(INPT4) & 0x80, 0);
  EXPECT_EQ(machine.system().peek(INPT4 + 1) & 0x80, 0x80);
}

struct WsyncCase {
  uInt32 cycle;
  uInt32 added;
};

class Wsync : public ::testing::TestWithParam<WsyncCase> {};

TEST_P(Wsync, HoldsTheCpuToTheNextLine) {
  Beam beam;
  beam.moveTo(3, GetParam().cycle);
  const uInt32 before = beam.system().cycles();
  beam.system().poke(WSYNC, 0);
  EXPECT_EQ(beam.system().cycles() - before, GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(Table, Wsync,
                         ::testing::Values(WsyncCase{0, 0}, WsyncCase{1, 75}, WsyncCase{40, 36},
                                           WsyncCase{75, 1}));

TEST(Writes, UnusedRegistersChangeNothing) {
  Beam beam;
  beam.colors(0);
  beam.write(1, 0, GRP0, 0x5A);
  Serializer before, after;
  before.openBuffer();
  after.openBuffer();
  ASSERT_TRUE(beam.tia().save(before));
  for (uInt8 reg = 0x2D; reg < 0x40; ++reg)
    beam.system().poke(reg, 0xFF);
  beam.system().poke(RSYNC, 0xFF);
  ASSERT_TRUE(beam.tia().save(after));
  EXPECT_EQ(before.data(), after.data());
}

// Colour bytes drop bit 0; sound writes go to the sound output with their cycle.
TEST(Writes, ColorsDropBitZeroAndSoundIsPassedOn) {
  Beam beam;
  beam.write(0, 0, COLUBK, 0x1F);
  beam.drawTo(2);
  EXPECT_EQ(beam.row(1)[0], 0x1E);
  beam.write(2, 5, AUDV0, 0xFF);
  ASSERT_EQ(beam.sound().writes.size(), 1u);
  EXPECT_EQ(beam.sound().writes[0].addr, AUDV0);
  EXPECT_EQ(beam.sound().writes[0].value, 0xFF);
  EXPECT_EQ(beam.sound().writes[0].cycle, static_cast<Int32>(beam.system().cycles()));
}

} // namespace
