#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RiotFixture.hxx"

namespace {

constexpr uInt16 INTIM = 0x0284, TIMINT = 0x0285;
constexpr uInt16 TIM1T = 0x0294, TIM8T = 0x0295, TIM64T = 0x0296, T1024T = 0x0297;

// Keeps time in absolute cycles while the bus counter may be rebased underneath.
class Clock {
public:
  explicit Clock(RiotMachine& machine) : myMachine(machine) {}
  void to(std::uint64_t cycle) { myMachine.at(static_cast<uInt32>(cycle - myBase)); }
  void rebase() {
    myBase += myMachine.system.cycles();
    myMachine.system.rebaseCycles();
  }

private:
  RiotMachine& myMachine;
  std::uint64_t myBase = 0;
};

// A read of address expecting a value, or (write set) a write of that value to address.
struct Read {
  uInt32 after; // cycles after the timer write
  uInt16 address;
  uInt8 expected;
  bool write = false;
};

struct Scenario {
  const char* name;
  uInt16 timer;
  uInt8 value;
  std::vector<Read> reads;
};

// Reads in order: the first read two or more cycles after expiry changes what later reads give.
const Scenario kScenarios[] = {
    {"64 from 10",
     TIM64T,
     10,
     {{1, INTIM, 9},
      {64, INTIM, 9},
      {65, INTIM, 8},
      {640, INTIM, 0},
      {640, TIMINT, 0},
      {641, TIMINT, 0x80},
      {641, INTIM, 0xFF},
      {642, TIMINT, 0x80},
      {643, INTIM, 0xFD},
      {644, TIMINT, 0},
      {704, INTIM, 0xFD},
      {705, INTIM, 0xFC}}},
    {"1 from 0",
     TIM1T,
     0,
     {{1, INTIM, 0xFF},
      {1, TIMINT, 0x80},
      {2, INTIM, 0xFD},
      {2, TIMINT, 0},
      {3, INTIM, 0xFC},
      {4, INTIM, 0xFB},
      {9, INTIM, 0xF6}}},
    {"1 from 3",
     TIM1T,
     3,
     {{1, INTIM, 2},
      {2, INTIM, 1},
      {3, INTIM, 0},
      {3, TIMINT, 0},
      {4, INTIM, 0xFF},
      {4, TIMINT, 0x80},
      {6, INTIM, 0xFB},
      {7, TIMINT, 0},
      {8, INTIM, 0xF9}}},
    {"8 from 3",
     TIM8T,
     3,
     {{1, INTIM, 2},
      {8, INTIM, 2},
      {9, INTIM, 1},
      {24, INTIM, 0},
      {25, TIMINT, 0x80},
      {25, INTIM, 0xFF},
      {27, INTIM, 0xFD},
      {28, TIMINT, 0},
      {33, INTIM, 0xFC}}},
    {"64 from 3",
     TIM64T,
     3,
     {{1, INTIM, 2},
      {64, INTIM, 2},
      {65, INTIM, 1},
      {192, INTIM, 0},
      {193, INTIM, 0xFF},
      {193, TIMINT, 0x80},
      {195, INTIM, 0xFD},
      {196, TIMINT, 0},
      {257, INTIM, 0xFC}}},
    {"1024 from 3",
     T1024T,
     3,
     {{1, INTIM, 2},
      {1024, INTIM, 2},
      {1025, INTIM, 1},
      {3072, INTIM, 0},
      {3073, TIMINT, 0x80},
      {3073, INTIM, 0xFF},
      {3075, INTIM, 0xFD},
      {3076, TIMINT, 0},
      {4097, INTIM, 0xFC}}},
    // Unread, the expired timer runs down once per cycle; the flag reads change nothing.
    {"64 from 3, first read late",
     TIM64T,
     3,
     {{250, TIMINT, 0x80}, {299, TIMINT, 0x80}, {300, INTIM, 0x93}, {301, TIMINT, 0}}},
    // Re-arming after the read past expiry: the new count runs by its own interval and its
    // expiry raises the flag again.
    {"64 from 3, re-armed as 8 from 2",
     TIM64T,
     3,
     {{195, INTIM, 0xFD},
      {196, TIMINT, 0},
      {200, TIM8T, 2, true},
      {201, TIMINT, 0},
      {201, INTIM, 1},
      {209, INTIM, 0},
      {216, INTIM, 0},
      {217, TIMINT, 0x80},
      {217, INTIM, 0xFF},
      {219, INTIM, 0xFD},
      {220, TIMINT, 0}}},
    {"1 from 0, re-armed as 1 from 0",
     TIM1T,
     0,
     {{5, INTIM, 0xF7}, {6, TIM1T, 0, true}, {7, TIMINT, 0x80}, {7, INTIM, 0xFF}}},
    // Mirrors: INTIM at 0x286, TIMINT at 0x287, TIM64T at 0x29E.
    {"mirrors", 0x029E, 2, {{1, 0x0286, 1}, {129, 0x0287, 0x80}, {129, 0x0286, 0xFF}}},
};

void runScenario(const Scenario& scenario, bool rebaseBetweenReads) {
  SCOPED_TRACE(testing::Message() << scenario.name << (rebaseBetweenReads ? " rebased" : ""));
  RiotMachine machine;
  Clock clock(machine);
  const std::uint64_t written = 1000;
  clock.to(written);
  machine.system.poke(scenario.timer, scenario.value);
  std::uint64_t previous = written;
  for (const Read& read : scenario.reads) {
    if (rebaseBetweenReads) {
      clock.to((previous + written + read.after) / 2);
      clock.rebase();
    }
    previous = written + read.after;
    clock.to(previous);
    if (read.write) {
      machine.system.poke(read.address, read.expected);
      continue;
    }
    EXPECT_EQ(machine.system.peek(read.address), read.expected)
        << "read of " << std::hex << read.address << std::dec << " at +" << read.after;
  }
}

TEST(M6532Timer, ReadsAtGivenCyclesForEveryInterval) {
  for (const Scenario& scenario : kScenarios)
    runScenario(scenario, false);
}

TEST(M6532Timer, RebasingBetweenWriteAndReadsChangesNoValue) {
  for (const Scenario& scenario : kScenarios)
    runScenario(scenario, true);
}

// Writes with A4 = 0 (edge-detect control) and to SWCHB/SWBCNT do not touch the timer.
TEST(M6532Timer, WritesWithoutTheTimerBitsLeaveItRunning) {
  RiotMachine machine;
  machine.at(100);
  machine.system.poke(TIM8T, 50);
  for (uInt16 address : {0x0284, 0x0285, 0x0286, 0x0287, 0x0282, 0x0283})
    machine.system.poke(address, 7);
  machine.at(101 + 8 * 5);
  EXPECT_EQ(machine.system.peek(INTIM), 44);
}

TEST(M6532Timer, PowerOnTimerComesFromTheSeed) {
  struct Case {
    uInt32 seed;
    uInt8 firstRead; // at cycle 1: the start value less one
  };
  // seed 0: first value 374441, 374441 mod 75 = 41, 41 + 25 = 66; seed 1: 376857 -> 57 -> 82.
  for (const Case& c : {Case{0, 65}, Case{1, 81}}) {
    RiotMachine machine(RiotMachine::Pads::Joysticks, c.seed);
    machine.system.reset();
    machine.at(1);
    EXPECT_EQ(machine.system.peek(INTIM), c.firstRead) << c.seed;
    machine.at(1 + 64);
    EXPECT_EQ(machine.system.peek(INTIM), c.firstRead - 1) << c.seed;
  }
}

// The timer's rule in exact 64-bit arithmetic: the value a read gives at `now` cycles after the
// write, when the first read after expiry (if any) was made `firstRead` cycles after it.
uInt8 exactTimer(std::uint64_t value, uInt32 shift, std::uint64_t firstRead, std::uint64_t now) {
  const std::int64_t delta = static_cast<std::int64_t>(now) - 1;
  const std::int64_t offset =
      static_cast<std::int64_t>(firstRead) - static_cast<std::int64_t>(value << shift);
  return static_cast<uInt8>(static_cast<std::int64_t>(value) - (delta >> shift) - offset);
}

// A frame every 19912 + a few cycles for tens of hours of machine time: the timer, written once,
// reads exactly as the exact-arithmetic algorithm says, with or without an early read.
TEST(M6532Timer, HoursOfRebasingBehaveLikeSeconds) {
  struct Case {
    uInt16 timer;
    uInt32 shift;
    uInt8 value;
    uInt32 earlyRead; // 0: the first read after expiry comes only at the end
  };
  const Case cases[] = {{TIM1T, 0, 0, 0},     {TIM1T, 0, 200, 203}, {TIM8T, 3, 77, 0},
                        {TIM64T, 6, 10, 700}, {TIM64T, 6, 255, 0},  {T1024T, 10, 99, 0},
                        {T1024T, 10, 5, 6000}};
  const uInt32 frames = 3000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "timer " << std::hex << c.timer << std::dec << " value "
                                    << int(c.value) << " early read " << c.earlyRead);
    RiotMachine machine;
    Clock clock(machine);
    machine.system.poke(c.timer, c.value);
    std::uint64_t now = 0;
    std::uint64_t firstRead = 0;
    if (c.earlyRead) {
      clock.to(c.earlyRead);
      machine.system.peek(INTIM);
      firstRead = c.earlyRead;
    }
    for (uInt32 frame = 0; frame < frames; ++frame) {
      now += 19912 + frame % 7;
      clock.to(now);
      clock.rebase();
    }
    now += 1234;
    clock.to(now);
    EXPECT_EQ(machine.system.peek(TIMINT), c.earlyRead ? 0 : 0x80);
    if (!c.earlyRead) firstRead = now;
    EXPECT_EQ(machine.system.peek(INTIM), exactTimer(c.value, c.shift, firstRead, now));
    EXPECT_EQ(machine.system.peek(TIMINT), 0);
    for (std::uint64_t later : {1u, 2u, 300u, 5000u, 70000u}) {
      clock.to(now + later);
      EXPECT_EQ(machine.system.peek(INTIM), exactTimer(c.value, c.shift, firstRead, now + later))
          << "+" << later;
    }
  }
}

} // namespace
