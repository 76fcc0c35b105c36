#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TiaMachine.hxx"

// The tia_resets program resets one object per band, some of them in the 8 extra blank clocks
// an HMOVE at the line's start adds; each band's picture shows where the object landed.

namespace {

constexpr uInt8 kP0 = 0x1C, kP1 = 0x86, kPF = 0xC8;

using Runs = std::vector<std::pair<uInt32, uInt32>>; // first pixel, count

struct ResetBand {
  const char* reset;
  uInt8 color;
  uInt32 cycle; // the reset's STA ends on this cycle
  bool hmove;   // after an HMOVE ending on cycle 3
  uInt32 x;     // where the object lands
  uInt32 width;
};

// In program order; band i shows its object on rows 40 + 8i to 45 + 8i.
const ResetBand kBands[] = {{"RESP0", kP0, 22, false, 3, 8}, {"RESP0", kP0, 24, false, 9, 8},
                            {"RESP0", kP0, 23, true, 11, 8}, {"RESP0", kP0, 24, true, 11, 8},
                            {"RESP0", kP0, 25, true, 12, 8}, {"RESM0", kP0, 22, false, 2, 1},
                            {"RESM0", kP0, 24, false, 8, 1}, {"RESM0", kP0, 23, true, 10, 1},
                            {"RESM0", kP0, 24, true, 10, 1}, {"RESM0", kP0, 25, true, 11, 1},
                            {"RESM1", kP1, 22, false, 2, 1}, {"RESM1", kP1, 24, false, 8, 1},
                            {"RESM1", kP1, 23, true, 10, 1}, {"RESM1", kP1, 24, true, 10, 1},
                            {"RESM1", kP1, 25, true, 11, 1}, {"RESBL", kPF, 22, false, 2, 1},
                            {"RESBL", kPF, 24, false, 8, 1}, {"RESBL", kPF, 23, true, 10, 1},
                            {"RESBL", kPF, 24, true, 10, 1}, {"RESBL", kPF, 25, true, 11, 1}};

// The racing game's trees: player 0's three medium copies from 4, the third exactly over
// player 1 at 68, which therefore shows nowhere; the HMOVE lines black out pixels 0-7.
struct TreeRows {
  uInt32 first, last;
  Runs player0;
};
const TreeRows kTrees[] = {{203, 206, {{8, 4}, {36, 8}, {68, 8}}},
                           {207, 208, {{4, 8}, {36, 8}, {68, 8}}}};

class ResetsProgram : public ::testing::Test {
protected:
  ResetsProgram()
      : myMachine(readRom("tia_resets"),
                  {{Properties::Display_YStart, "0"}, {Properties::Display_Height, "262"}}) {
    for (int i = 0; i < 3; ++i)
      myMachine.tia().update();
  }

  std::vector<uInt32> pixelsOf(uInt32 row, uInt8 color) {
    std::vector<uInt32> xs;
    for (uInt32 x = 0; x < myMachine.tia().width(); ++x)
      if (myMachine.row(row)[x] == color) xs.push_back(x);
    return xs;
  }

  static std::vector<uInt32> pixels(const Runs& runs) {
    std::vector<uInt32> xs;
    for (const auto& [first, count] : runs)
      for (uInt32 x = first; x < first + count; ++x)
        xs.push_back(x);
    return xs;
  }

  TiaMachine myMachine;
};

TEST_F(ResetsProgram, BandsShowWhereEachResetLands) {
  ASSERT_EQ(myMachine.tia().linesLastFrame(), 262u);
  for (uInt32 i = 0; i < std::size(kBands); ++i) {
    const ResetBand& band = kBands[i];
    for (uInt32 row = 40 + 8 * i; row <= 45 + 8 * i; ++row)
      EXPECT_EQ(pixelsOf(row, band.color), pixels({{band.x, band.width}}))
          << band.reset << " ending on cycle " << band.cycle
          << (band.hmove ? " after HMOVE" : " without HMOVE") << ", row " << row;
  }
}

TEST_F(ResetsProgram, TreesJoinWithoutAGap) {
  for (const TreeRows& trees : kTrees)
    for (uInt32 row = trees.first; row <= trees.last; ++row) {
      EXPECT_EQ(pixelsOf(row, kP0), pixels(trees.player0)) << "row " << row;
      EXPECT_EQ(pixelsOf(row, kP1), std::vector<uInt32>()) << "row " << row;
    }
}

} // namespace
