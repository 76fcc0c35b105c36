#include <gtest/gtest.h>

#include <algorithm>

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

constexpr uInt8 VSYNC = 0x00, WSYNC = 0x02, COLUPF = 0x08, COLUBK = 0x09, PF2 = 0x0F;

struct VsyncCase {
  uInt32 nops;
  bool extraStore;
  uInt32 clocks; // from setting VSYNC to clearing it
  bool ends;
};

class VsyncTiming : public ::testing::TestWithParam<VsyncCase> {};

// Clearing VSYNC ends the frame only a full scanline (228 clocks) or more after setting it.
TEST_P(VsyncTiming, EndsTheFrameAfterOneScanline) {
  const VsyncCase& c = GetParam();
  Program program;
  program.store(VSYNC, 2).nops(c.nops);
  if (c.extraStore) program.bytes({0x85, 0x2D});
  program.store(VSYNC, 0).hang();
  ASSERT_EQ(3 * (2 * c.nops + (c.extraStore ? 3 : 0) + 5), c.clocks);
  TiaMachine machine(program.image());
  machine.tia().update();
  EXPECT_EQ(machine.tia().framesDone(), c.ends ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, VsyncTiming,
                         ::testing::Values(VsyncCase{33, true, 222, false},
                                           VsyncCase{35, false, 225, false},
                                           VsyncCase{34, true, 228, true},
                                           VsyncCase{36, false, 231, true}));

struct LimitCase {
  const char* format;
  uInt32 lines;
};

class ScanlineLimit : public ::testing::TestWithParam<LimitCase> {};

// A program that keeps writing but never sets VSYNC gets its frame ended at the first write
// past the format's scanline limit: the WSYNC of line 291 (NTSC) or 343 (PAL), which still
// holds the CPU to the start of the next line.
TEST_P(ScanlineLimit, EndsAFrameWithoutVsync) {
  Program program;
  program.bytes({0x85, WSYNC}).jumpTo(0);
  TiaMachine machine(program.image(), {{Properties::Display_Format, GetParam().format}});
  for (uInt32 frame = 1; frame <= 3; ++frame) {
    machine.tia().update();
    EXPECT_EQ(machine.tia().framesDone(), frame);
    EXPECT_EQ(machine.tia().linesLastFrame(), GetParam().lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ScanlineLimit,
                         ::testing::Values(LimitCase{"NTSC", 292}, LimitCase{"PAL", 344}));

// A program that stops writing leaves the frame unfinished; the next update continues the
// same frame instead of starting another.
TEST(UnfinishedFrame, ContinuesAtTheNextUpdate) {
  Program program;
  program.store(COLUBK, 0x1E).hang();
  TiaMachine machine(program.image());
  machine.tia().update();
  const uInt8* frame = machine.tia().currentFrame();
  const uInt32 beam = machine.tia().scanlines();
  machine.tia().update();
  EXPECT_EQ(machine.tia().framesDone(), 0u);
  EXPECT_EQ(machine.tia().currentFrame(), frame);
  EXPECT_GT(machine.tia().scanlines(), beam);
}

// Frames run a hundred instructions at a time end where whole updates end them, with the same
// picture: the pieces before the end leave a frame unfinished and the next one goes on with it.
// (The program's first frame ends at its first VSYNC, a few instructions in; the second is whole.)
TEST(UnfinishedFrame, RunInPiecesEndsAsAWholeUpdate) {
  TiaMachine whole(readRom("tia_ntsc"));
  TiaMachine pieces(readRom("tia_ntsc"));
  whole.tia().update();
  whole.tia().update();
  uInt32 calls = 0;
  for (; pieces.tia().framesDone() < 2 && calls < 1000; ++calls)
    pieces.tia().updateFor(100);
  EXPECT_GT(calls, 10u);
  ASSERT_EQ(pieces.tia().framesDone(), 2u);
  EXPECT_EQ(pieces.system().cycles(), whole.system().cycles());
  const uInt32 bytes = whole.tia().width() * whole.tia().height();
  EXPECT_TRUE(std::equal(whole.tia().currentFrame(), whole.tia().currentFrame() + bytes,
                         pieces.tia().currentFrame()));
}

// A frame that never ends is closed after 2^28 CPU cycles (minutes of a stuck program, run
// here by moving the bus on), so the beam clock stays within 32 bits however long it runs.
TEST(UnfinishedFrame, IsClosedBeforeTheClockRunsOut) {
  Program program;
  program.hang();
  TiaMachine machine(program.image());
  TIA& tia = machine.tia();
  tia.update();
  const uInt8* frame = tia.currentFrame();
  machine.system().incrementCycles((1u << 28) - 10 - machine.system().cycles());
  tia.update();
  EXPECT_GT(machine.system().cycles(), 1u << 28) << "the same frame goes on";
  EXPECT_EQ(tia.currentFrame(), frame);
  tia.update();
  EXPECT_LT(machine.system().cycles(), 200000u) << "a new frame started";
  EXPECT_NE(tia.currentFrame(), frame);
  EXPECT_EQ(tia.framesDone(), 0u);
}

struct HangCase {
  const char* yStart;
  const char* height;
  uInt32 drawnRows; // rows of the window above line 100
};

class HangingFrame : public ::testing::TestWithParam<HangCase> {};

// A program that hangs after drawing 100 lines keeps those lines; the rest of the window,
// still the picture of an older frame, is greyed once (however long the hang lasts), even
// though the beam has run far below the window.
TEST_P(HangingFrame, GreysTheRowsItNeverDrew) {
  TiaMachine machine(readRom("tia_hang"), {{Properties::Display_YStart, GetParam().yStart},
                                           {Properties::Display_Height, GetParam().height}});
  TIA& tia = machine.tia();
  for (int i = 0; i < 5; ++i)
    tia.update();
  ASSERT_EQ(tia.framesDone(), 4u);
  ASSERT_GT(tia.scanlines(), tia.yStart() + tia.displayHeight());
  for (int pass = 0; pass < 2; ++pass) {
    for (uInt32 r = 0; r < tia.displayHeight(); ++r) {
      const uInt8 expected = r < GetParam().drawnRows ? 0x4A : 0x07;
      const uInt8* row = machine.row(r);
      ASSERT_EQ(std::count(row, row + tia.width(), expected), tia.width()) << "row " << r;
    }
    tia.update();
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, HangingFrame,
                         ::testing::Values(HangCase{"34", "210", 66}, HangCase{"0", "200", 100},
                                           HangCase{"99", "150", 1}, HangCase{"100", "150", 0},
                                           HangCase{"120", "100", 0}));

struct ColorLossCase {
  const char* format;
  uInt8 lines; // drawn after the three VSYNC lines
  uInt8 bit0;
};

class ColorLoss : public ::testing::TestWithParam<ColorLossCase> {};

// In PAL every colour's bit 0 is the parity of the previous frame's scanline count, for
// colours written during the frame (COLUBK) and before it (COLUPF).
TEST_P(ColorLoss, FollowsTheLastFrameParity) {
  const ColorLossCase& c = GetParam();
  Program program;
  program.store(COLUPF, 0x88).store(PF2, 0xFF);
  const uInt16 frame = program.here();
  program.store(VSYNC, 2).bytes({0x85, WSYNC, 0x85, WSYNC, 0x85, WSYNC}).store(VSYNC, 0);
  program.bytes({0xA2, c.lines});                         // LDX #lines
  program.bytes({0xA9, 0x1E, 0x85, COLUBK, 0x85, WSYNC}); // line: COLUBK = $1E
  program.bytes({0xCA, 0xD0, 0xF7}).jumpTo(frame);        // DEX, BNE line
  TiaMachine machine(program.image(),
                     {{Properties::Display_Format, c.format}, {Properties::Display_YStart, "0"}});
  for (int i = 0; i < 4; ++i)
    machine.tia().update();
  EXPECT_EQ(machine.tia().linesLastFrame(), 3u + c.lines);
  EXPECT_EQ(machine.row(10)[10], 0x1E | c.bit0);
  EXPECT_EQ(machine.row(10)[60], 0x88 | c.bit0);
}

INSTANTIATE_TEST_SUITE_P(Formats, ColorLoss,
                         ::testing::Values(ColorLossCase{"PAL", 200, 1},
                                           ColorLossCase{"PAL", 201, 0},
                                           ColorLossCase{"NTSC", 200, 0}));

struct WindowCase {
  const char* xStart;
  const char* width;
  const char* yStart;
  const char* height;
  uInt32 x, w, y, reported, drawn;
};

class Window : public ::testing::TestWithParam<WindowCase> {};

// Game records whose window would overflow the 48000-byte frame arrays are clamped; a PAL
// program that runs to the scanline limit then fills the array and writes nothing beyond.
TEST_P(Window, IsClampedToTheFrameArrays) {
  const WindowCase& c = GetParam();
  Program program;
  program.store(COLUBK, 0x0E).bytes({0x85, WSYNC}).jumpTo(4);
  TiaMachine machine(program.image(), {{Properties::Display_Format, "PAL"},
                                       {Properties::Display_XStart, c.xStart},
                                       {Properties::Display_Width, c.width},
                                       {Properties::Display_YStart, c.yStart},
                                       {Properties::Display_Height, c.height}});
  TIA& tia = machine.tia();
  EXPECT_EQ(tia.xStart(), c.x);
  EXPECT_EQ(tia.width(), c.w);
  EXPECT_EQ(tia.yStart(), c.y);
  EXPECT_EQ(tia.height(), c.reported);
  EXPECT_EQ(tia.displayHeight(), c.drawn);
  for (int i = 0; i < 3; ++i)
    tia.update();
  const uInt32 drawnLines = std::min(c.drawn, 343 - std::min(c.y, 343u));
  const uInt8* frame = tia.currentFrame();
  const uInt32 filled =
      static_cast<uInt32>(std::count(frame, frame + drawnLines * tia.width(), uInt8(0x0E)));
  EXPECT_EQ(filled, drawnLines * tia.width());
}

INSTANTIATE_TEST_SUITE_P(
    Records, Window,
    ::testing::Values(WindowCase{"0", "160", "0", "1000", 0, 160, 0, 300, 300},
                      WindowCase{"8", "152", "0", "400", 8, 152, 0, 315, 315},
                      WindowCase{"8", "160", "34", "250", 0, 160, 34, 250, 250},
                      WindowCase{"-4", "160", "34", "200", 0, 160, 34, 200, 200},
                      WindowCase{"0", "0", "34", "200", 0, 160, 34, 200, 200},
                      WindowCase{"0", "160", "-3", "100", 0, 160, 0, 190, 100},
                      WindowCase{"0", "160", "100000", "-5", 0, 160, 512, 190, 0}));

// Millions of frame rebases leave "no VSYNC pending" as it is, hold stale stamps at a floor
// in the past, and keep a long-released paddle charged.
TEST(Rebase, MillionsOfFramesKeepStampsInRange) {
  TiaMachine machine(idleImage(), {{Properties::Controller_Left, "PADDLES"}});
  System& system = machine.system();
  machine.event().set(Event::Paddle0Resistance, 500000);
  system.poke(0x2A, 0);    // HMOVE, never again
  system.poke(0x01, 0x80); // dump the paddles, then release them
  system.poke(0x01, 0x00);
  const std::vector<Int32> fresh = stateFields(machine.tia());
  EXPECT_EQ(fresh[kVsyncEndClock], 0x7FFFFFFF);
  for (int frame = 0; frame < 3000000; ++frame) {
    system.incrementCycles(19912);
    system.rebaseCycles();
  }
  const std::vector<Int32> later = stateFields(machine.tia());
  EXPECT_EQ(later[kVsyncEndClock], 0x7FFFFFFF);
  EXPECT_LT(later[kHmoveClock], -3 * 19912);
  EXPECT_LT(later[kDumpReleaseCycle], -19912);
  system.incrementCycles(10);
  EXPECT_EQ(system.peek(0x08) & 0x80, 0x80);
  // A VSYNC set long ago ends the frame at its clearing, as it would after one frame.
  system.poke(VSYNC, 2);
  for (int frame = 0; frame < 1000000; ++frame) {
    system.incrementCycles(19912);
    system.rebaseCycles();
  }
  EXPECT_LT(stateFields(machine.tia())[kVsyncEndClock], 0);
  system.poke(VSYNC, 0);
  EXPECT_EQ(stateFields(machine.tia())[kVsyncEndClock], 0x7FFFFFFF);
}

} // namespace
