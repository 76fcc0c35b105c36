#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "TiaMachine.hxx"

namespace {

// The registers that change what is drawn, with how often each is picked; the last six (WSYNC,
// sound, an unused address) change no pixel.
struct Register {
  uInt8 reg;
  int weight;
};
// clang-format off
constexpr Register kRegisters[] = {
    {0x01, 1}, {0x04, 4}, {0x05, 4}, {0x06, 2}, {0x07, 2}, {0x08, 2}, {0x09, 2}, {0x0A, 6},
    {0x0B, 2}, {0x0C, 2}, {0x0D, 4}, {0x0E, 4}, {0x0F, 4}, {0x10, 3}, {0x11, 3}, {0x12, 3},
    {0x13, 3}, {0x14, 3}, {0x1B, 8}, {0x1C, 8}, {0x1D, 8}, {0x1E, 8}, {0x1F, 8}, {0x20, 1},
    {0x21, 1}, {0x22, 1}, {0x23, 1}, {0x24, 1}, {0x25, 2}, {0x26, 2}, {0x27, 2}, {0x28, 1},
    {0x29, 1}, {0x2A, 2}, {0x2C, 1}, {0x02, 2}, {0x15, 1}, {0x17, 1}, {0x19, 1}, {0x1A, 1},
    {0x30, 1}};
// clang-format on

// Mostly playfield, colour and CTRLPF writes a few cycles apart, so that many of them fall in
// one line, before and after the pixels they change.
constexpr Register kPlayfieldRegisters[] = {{0x06, 2}, {0x07, 2}, {0x08, 3}, {0x09, 3}, {0x0A, 3},
                                            {0x0D, 6}, {0x0E, 6}, {0x0F, 6}, {0x1B, 2}, {0x1C, 2},
                                            {0x1F, 1}, {0x2A, 1}, {0x2C, 1}};

// Player graphics, colours and enables a few cycles apart, with score mode and vertical delay
// now and then: graphics written again and player colours written where only some objects show
// leave the drawing for later, which must give the same pixels as drawing at once.
constexpr Register kPlayerRegisters[] = {{0x04, 1}, {0x05, 1}, {0x06, 5}, {0x07, 5}, {0x0A, 1},
                                         {0x0D, 1}, {0x10, 1}, {0x11, 1}, {0x12, 1}, {0x13, 1},
                                         {0x1B, 6}, {0x1C, 6}, {0x1D, 3}, {0x1E, 3}, {0x1F, 2},
                                         {0x25, 1}, {0x26, 1}, {0x27, 1}, {0x2A, 1}, {0x2C, 1}};

enum class Mix { All, Playfield, Players };

struct LoopCase {
  unsigned seed;
  const char* xStart;
  const char* width;
  Mix mix = Mix::All;
};

class FastLoops : public ::testing::TestWithParam<LoopCase> {};

// The same random register writes on two machines, one drawing with the dedicated loops and
// one with the per-pixel rule and a catch-up at every write, give the same frame bytes and
// the same collision latches.
TEST_P(FastLoops, MatchTheGeneralLoop) {
  const LoopCase& c = GetParam();
  const PropertyValues values = {{Properties::Display_YStart, "0"},
                                 {Properties::Display_Height, "250"},
                                 {Properties::Display_XStart, c.xStart},
                                 {Properties::Display_Width, c.width}};
  TiaMachine fast(idleImage(), values), general(idleImage(), values);
  general.tia().useReferenceDrawing(true);

  const std::vector<Register> registers =
      c.mix == Mix::Playfield
          ? std::vector<Register>(std::begin(kPlayfieldRegisters), std::end(kPlayfieldRegisters))
      : c.mix == Mix::Players
          ? std::vector<Register>(std::begin(kPlayerRegisters), std::end(kPlayerRegisters))
          : std::vector<Register>(std::begin(kRegisters), std::end(kRegisters));
  std::vector<int> weights;
  for (const Register& r : registers)
    weights.push_back(r.weight);
  std::mt19937 random(c.seed);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::uniform_int_distribution<int> byte(0, 255), step(1, c.mix == Mix::All ? 24 : 8);

  uInt32 cycle = 0;
  while (true) {
    cycle += static_cast<uInt32>(step(random));
    if (cycle >= 249 * 76) break;
    uInt8 reg = registers[pick(random)].reg;
    uInt8 value = static_cast<uInt8>(byte(random));
    // Objects are often switched off, so that every combination of few objects comes up.
    const bool off = byte(random) < 128;
    if (reg == 0x01) value = byte(random) < 32 ? 0x02 : 0x00; // no paddle dumps
    if (off && (reg == 0x1B || reg == 0x1C || (reg >= 0x0D && reg <= 0x0F))) value = 0;
    if (off && reg >= 0x1D && reg <= 0x1F) value = 0;
    fast.write(cycle / 76, cycle % 76, reg, value);
    general.write(cycle / 76, cycle % 76, reg, value);
    if (reg == 0x02) cycle = (cycle / 76 + 1) * 76; // WSYNC held the CPU to the next line
    if (byte(random) < 16) {
      for (uInt8 cx = 0; cx < 8; ++cx)
        ASSERT_EQ(fast.system().peek(cx), general.system().peek(cx))
            << "collision register " << int(cx) << " at cycle " << cycle;
    }
  }
  fast.moveTo(251, 0);
  general.moveTo(251, 0);
  for (uInt8 cx = 0; cx < 8; ++cx)
    EXPECT_EQ(fast.system().peek(cx), general.system().peek(cx))
        << "collision register " << int(cx);
  const uInt32 bytes = fast.tia().width() * 250;
  EXPECT_EQ(std::memcmp(fast.tia().currentFrame(), general.tia().currentFrame(), bytes), 0);
  EXPECT_EQ(fast.frameDigest(), general.frameDigest());
}

INSTANTIATE_TEST_SUITE_P(RandomStates, FastLoops,
                         ::testing::Values(LoopCase{1, "0", "160"}, LoopCase{2, "0", "160"},
                                           LoopCase{3, "8", "152"}, LoopCase{4, "4", "144"},
                                           LoopCase{5, "12", "136"}, LoopCase{6, "0", "160"},
                                           LoopCase{7, "8", "152"}, LoopCase{8, "0", "160"},
                                           LoopCase{9, "0", "160", Mix::Playfield},
                                           LoopCase{10, "8", "152", Mix::Playfield},
                                           LoopCase{11, "4", "144", Mix::Playfield},
                                           LoopCase{14, "0", "160", Mix::Players},
                                           LoopCase{15, "8", "152", Mix::Players},
                                           // Rows that start off a word boundary.
                                           LoopCase{12, "2", "150"},
                                           LoopCase{13, "6", "153", Mix::Playfield}));

} // namespace
