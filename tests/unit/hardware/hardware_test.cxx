/*
 * Drives the hardware layer through a MemoryRegisterWindow, which stands in for the physical
 * registers and logs every write with its address, value and width. The tests compare that log as
 * an ordered list, so an extra, missing or reordered write fails them. Clock, volume and key state
 * live in the layer, not in the window, and outlast a test; the fixture therefore puts them back
 * to known values. One further test searches the built files for a device path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hardware/hardware.hxx"

namespace {

using Write = MemoryRegisterWindow::Write;

constexpr uInt32 kPll = 0xC000F004, kClockMode = 0xC000F07C;
constexpr uInt32 kTimings = 0xC000307C, kDivider = 0xC00031C4;
constexpr uInt32 kUp = 0x2000, kDown = 0x4000;

// The values go to consecutive 16-bit registers, so the eighth lands at 0xC000307C + 14 =
// 0xC000308A.
std::vector<Write> timingWrites(std::vector<int> values) {
  std::vector<Write> writes;
  for (uInt32 i = 0; i < values.size(); ++i)
    writes.push_back({kTimings + 2 * i, static_cast<uInt32>(values[i]), 16});
  return writes;
}

std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The divider register starts as 0xFFFF in every case, so only bits 4 to 9 may change.
std::vector<Write> dividerWrite(int divider) {
  // 0xFC0F is 0xFFFF with bits 4 to 9 cleared, and the field holds the divider less one: 9 gives
  // 0xFC8F, and 64 fills the field and gives 0xFFFF.
  return {{kDivider, static_cast<uInt32>(0xFC0F | ((divider - 1) << 4)), 16}};
}

// Each test starts with a fresh memory window, the clock at 500 MHz and the volume at 50.
class Hardware : public ::testing::Test {
protected:
  void SetUp() override {
    auto window = std::make_unique<MemoryRegisterWindow>();
    myWindow = window.get();
    hw_use_window(std::move(window));
    // The clock is set before the registers are seeded and the log cleared, so neither its writes
    // nor the seeding show up in a test's expectations.
    hw_set_clock(500);
    myWindow->write16(kDivider, 0xFFFF);
    myWindow->write32(kClockMode, 0x1234);
    myWindow->clearWrites();
    hw_volume_keys(0, 0);
    // There is no direct setter, so the volume is driven to the bottom first: 50 steps of 2 cover
    // the whole range from 100, then 25 steps up give 50.
    for (int i = 0; i < 50; ++i)
      hw_volume_down();
    for (int i = 0; i < 25; ++i)
      hw_volume_up();
  }
  void TearDown() override { hw_use_window(nullptr); }

  // Not owned: the layer holds the window, and hw_restore hands it back.
  MemoryRegisterWindow* myWindow = nullptr;
};

// Requests from 100 to 800 are accepted; others, and the current clock, write nothing. The
// expected first word equals 0x240000 plus 256 times a third of the clock, rounded down: 800 / 3
// is 266, or 0x10A, giving 0x250A00. The second write keeps the seeded 0x1234 and sets bit 15.
TEST_F(Hardware, ClockRequests) {
  struct Case {
    int request;
    std::vector<Write> writes;
    int clock;
  } cases[] = {
      {850, {}, 500},
      {50, {}, 500},
      {99, {}, 500},
      {801, {}, 500},
      {500, {}, 500},
      {800, {{kPll, 0x250A00, 32}, {kClockMode, 0x9234, 32}}, 800},
      {400, {{kPll, 0x248500, 32}, {kClockMode, 0x9234, 32}}, 400},
      {100, {{kPll, 0x242100, 32}, {kClockMode, 0x9234, 32}}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // Run again for every case, since an accepted request changes the clock and adds to the log
    // that the next case compares.
    SetUp();
    hw_set_clock(c.request);
    EXPECT_EQ(myWindow->writes(), c.writes);
    EXPECT_EQ(hw_get_clock(), c.clock);
  }
}

TEST_F(Hardware, RepeatedClockRequestWritesOnce) {
  hw_set_clock(800);
  hw_set_clock(800);
  EXPECT_EQ(myWindow->writes().size(), 2u);
}

TEST_F(Hardware, RestoreProgramsExitClockAndReleasesWindow) {
  hw_set_clock(800);
  myWindow->clearWrites();
  // The result must be kept: it now owns the window, and myWindow is still read below.
  std::unique_ptr<RegisterWindow> released = hw_restore();
  EXPECT_EQ(released.get(), myWindow);
  EXPECT_EQ(hw_register_window(), nullptr);
  EXPECT_EQ(hw_get_clock(), 500);
  std::vector<Write> expected = {{kPll, 0x24A600, 32}, {kClockMode, 0x9234, 32}};
  EXPECT_EQ(myWindow->writes(), expected);
}

TEST_F(Hardware, WithoutWindowEveryRegisterWriteIsSkipped) {
  hw_use_window(nullptr);
  hw_set_clock(800);
  hw_set_lcd_timings(nullptr);
  EXPECT_EQ(hw_get_clock(), 500);
  EXPECT_EQ(hw_restore(), nullptr);
}

// The string is parsed and checked as a whole before the first write, so an error in the last
// token also drops the valid ones before it. Timings may be 0 to 65535 and the divider 1 to 64.
// Blanks, tabs and semicolons separate tokens, and a parser error quotes everything from the point
// where matching stopped. A null string selects the defaults, while an empty one writes nothing.
TEST_F(Hardware, LcdTimingStrings) {
  const std::vector<int> defaults = {397, 1, 37, 277, 341, 0, 17, 337};
  struct Case {
    const char* settings;
    std::string message;
    std::vector<Write> writes;
  } cases[] = {
      {nullptr, "", timingWrites(defaults) + dividerWrite(9)},
      {"clkdiv0=4", "", dividerWrite(4)},
      {" ;; clkdiv0=64 ;\t", "", dividerWrite(64)},
      {"", "", {}},
      {"lcd_timings=1,2,3,4,5,6,7,8", "", timingWrites({1, 2, 3, 4, 5, 6, 7, 8})},
      {"lcd_timings=0,0,0,0,0,0,0,65535", "", timingWrites({0, 0, 0, 0, 0, 0, 0, 65535})},
      // A kind given twice: the later token wins.
      {"clkdiv0=2;clkdiv0=5", "", dividerWrite(5)},
      {"lcd_timings=1,2,3,4,5,6,7,8 lcd_timings=10,20,30,40,50,60,70,80", "",
       timingWrites({10, 20, 30, 40, 50, 60, 70, 80})},
      {"lcd_timings=1,2,3,4,5,6,7,70000", "dpc_set: invalid timing 7: 70000\n", {}},
      {"lcd_timings=-1,2,3,4,5,6,7,8;clkdiv0=4", "dpc_set: invalid timing 0: -1\n", {}},
      {"lcd_timings=99999999999,2,3,4,5,6,7,8", "dpc_set: invalid timing 0: 2147483647\n", {}},
      {"clkdiv0=65", "dpc_set: invalid clkdiv0: 65\n", {}},
      {"lcd_timings=1,2,3,4,5,6,7,8;clkdiv0=0", "dpc_set: invalid clkdiv0: 0\n", {}},
      {"clkdiv0=1 lcd_timings=1,2,3,4,5,6,7,8 mode=3", "dpc_set parser: error at 'mode=3'\n", {}},
      {"clkdiv0=", "dpc_set parser: error at 'clkdiv0='\n", {}},
      {"clkdiv0=-3", "dpc_set parser: error at 'clkdiv0=-3'\n", {}},
      {"clkdiv0=4x", "dpc_set parser: error at 'x'\n", {}},
      {"lcd_timings=1,2,3;clkdiv0=4",
       "dpc_set parser: error at 'lcd_timings=1,2,3;clkdiv0=4'\n",
       {}},
      {"lcd_timings=1,2,3,4,5,6,7,8x", "dpc_set parser: error at 'x'\n", {}},
      // Blanks and signs are read in every value, but the scan resumes after the digits that
      // start the eighth one: a sign or blank in front of them is left as the next token.
      {"lcd_timings=+1, 2,3,4,5,6,7,8", "", timingWrites({1, 2, 3, 4, 5, 6, 7, 8})},
      {"lcd_timings=1,2,3,4,5,6,7,+8", "dpc_set parser: error at '+8'\n", {}},
      {"lcd_timings=1,2,3,4,5,6,7,-8", "dpc_set parser: error at '-8'\n", {}},
      {"lcd_timings=1,2,3,4,5,6,7, 8;clkdiv0=4", "dpc_set parser: error at '8;clkdiv0=4'\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(default)");
    SetUp();
    // Capturing starts after SetUp, so only messages from the call under test are compared.
    testing::internal::CaptureStderr();
    hw_set_lcd_timings(c.settings);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(myWindow->writes(), c.writes);
  }
}

TEST_F(Hardware, OpenReadsTimingsFromEnvironment) {
  setenv("pollux_dpc_set", "clkdiv0=4", 1);
  hw_open();
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // variable set for later tests.
  unsetenv("pollux_dpc_set");
  auto* window = dynamic_cast<MemoryRegisterWindow*>(hw_register_window());
  ASSERT_NE(window, nullptr);
  // hw_open installed its own window, whose divider register starts at 0, so divider 4 gives 3 <<
  // 4 = 0x30; the fixture's window would have given 0xFC3F.
  EXPECT_EQ(window->writes(), (std::vector<Write>{{kDivider, 0x0030, 16}}));
}

#ifndef TIABOX_HANDHELD
// A desktop build holds no code that opens physical memory. The built files are read, not this
// test's own program, whose optimised code may spell the path it searches for.
TEST(HardwareDesktop, ProgramNeverNamesPhysicalMemoryDevice) {
  struct Built {
    const char* path;
    bool holdsHardwareLayer;
  } built[] = {
      {TIABOX_FRONTEND_LIBRARY, true}, {TIABOX_PROGRAM_FILE, true},  {TIABOX_RUNNER_FILE, false},
      {TIABOX_PORT_LIBRARY, false},    {TIABOX_CORE_LIBRARY, false}, {TIABOX_COMMON_LIBRARY, false},
  };
  for (const Built& b : built) {
    SCOPED_TRACE(b.path);
    std::ifstream file(b.path, std::ios::binary);
    ASSERT_TRUE(file.good());
    std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(image.size(), 0u);
    EXPECT_EQ(image.find("/dev/mem"), std::string::npos);
    // Finding a string the layer is known to contain shows that the search works on this file, so
    // the missing path above means something.
    if (b.holdsHardwareLayer) {
      EXPECT_NE(image.find("dpc_set parser"), std::string::npos);
    }
  }
}
#endif

// The steps share one key state and must run in order. Each delay counts from the last volume
// change: down acts at 1550002, so 1700000 is too early, while 1850003 is 300,001 us later and
// repeats.
TEST_F(Hardware, VolumeKeyRepeat) {
  struct Step {
    uInt32 buttons;
    uInt32 now;
    int volume;
  } steps[] = {
      {kUp, 1000000, 52},         // at once
      {kUp, 1300000, 52},         // 0.3 s is not yet more than 0.3 s
      {kUp, 1300001, 54},         // first repeat
      {kUp, 1400001, 54},         // 0.1 s is not yet more than 0.1 s
      {kUp, 1400002, 56},         // then every 0.1 s
      {kUp, 1500003, 58},         //
      {0, 1550000, 58},           // release
      {kUp, 1550001, 60},         // a new press steps at once
      {kDown | kUp, 1550002, 58}, // down is tested first and was not held
      {kDown | kUp, 1700000, 58}, //
      {kDown, 1850003, 56},       // first repeat of down
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    hw_volume_keys(s.buttons, s.now);
    EXPECT_EQ(hw_get_volume(), s.volume);
  }
}

// Unsigned subtraction gives the right interval across the wrap: 0x00040000 - 0xFFFF0000 is
// 0x50000. That exceeds 0.3 s, so the press and one repeat take 50 down to 46.
TEST_F(Hardware, VolumeRepeatAcrossTimerWrap) {
  hw_volume_keys(kDown, 0xFFFF0000u);
  hw_volume_keys(kDown, 0x00040000u); // 327,680 us later
  EXPECT_EQ(hw_get_volume(), 46);
}

// Unclamped, 30 steps up from 50 would reach 110 and 60 steps down from 100 would reach -20. The
// key presses check that the same limits hold on that route.
TEST_F(Hardware, VolumeClampsAtBothEnds) {
  for (int i = 0; i < 30; ++i)
    hw_volume_up();
  EXPECT_EQ(hw_get_volume(), 100);
  hw_volume_keys(kUp, 0);
  EXPECT_EQ(hw_get_volume(), 100);
  for (int i = 0; i < 60; ++i)
    hw_volume_down();
  EXPECT_EQ(hw_get_volume(), 0);
  hw_volume_keys(kDown, 0);
  EXPECT_EQ(hw_get_volume(), 0);
}

} // namespace
