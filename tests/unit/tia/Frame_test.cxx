#include <gtest/gtest.h>

#include "TiaMachine.hxx"

namespace {

struct KernelCase {
  const char* rom;
  const char* format;
  uInt32 lines;
};

class StandardFrames : public ::testing::TestWithParam<KernelCase> {};

// Frames end at VSYNC with the scanline count the program draws.
TEST_P(StandardFrames, EndByVsyncWithTheirScanlineCount) {
  const KernelCase& kernel = GetParam();
  TiaMachine machine(readRom(kernel.rom), {{Properties::Display_Format, kernel.format}});
  for (uInt32 frame = 1; frame <= 5; ++frame) {
    machine.tia().update();
    EXPECT_EQ(machine.tia().framesDone(), frame);
  }
  EXPECT_EQ(machine.tia().linesLastFrame(), kernel.lines);
}

INSTANTIATE_TEST_SUITE_P(Kernels, StandardFrames,
                         ::testing::Values(KernelCase{"tia_ntsc", "NTSC", 262},
                                           KernelCase{"tia_pal", "PAL", 312}));

} // namespace
