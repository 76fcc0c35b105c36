/*
 * Pins down values that must stay fixed: the slots of Event, which start at zero, keep what is set
 * and return to zero on clear(), and the sequence RandomGenerator yields for a seed. The seed is
 * shared, so it is set before the generators are built.
 */
#include <gtest/gtest.h>

#include "Event.hxx"
#include "Random.hxx"

namespace {

TEST(Event, StartsClearedAndStoresEverySlot) {
  Event event(nullptr);
  for (int type = 0; type < Event::LastType; ++type) {
    EXPECT_EQ(event.get(static_cast<Event::Type>(type)), 0);
    // Gives each slot its own value, from -7 in slot 0, so the second loop would catch slots that
    // overwrite each other.
    event.set(static_cast<Event::Type>(type), type * 1000 - 7);
  }
  for (int type = 0; type < Event::LastType; ++type)
    EXPECT_EQ(event.get(static_cast<Event::Type>(type)), type * 1000 - 7);
  event.clear();
  for (int type = 0; type < Event::LastType; ++type)
    EXPECT_EQ(event.get(static_cast<Event::Type>(type)), 0);
}

TEST(Event, SlotNumbersOfTheTable) {
  EXPECT_EQ(Event::SwitchColor, 3);
  EXPECT_EQ(Event::SwitchReset, 10);
  EXPECT_EQ(Event::LeftJoyUp, 11);
  EXPECT_EQ(Event::Paddle0Resistance, 21);
  EXPECT_EQ(Event::LeftGripTrigger, 29);
  EXPECT_EQ(Event::LeftKeypad1, 33);
  EXPECT_EQ(Event::RightKeypad1, 45);
  EXPECT_EQ(Event::RightKeypadPound, 56);
  EXPECT_EQ(Event::LeftWheelRotateA, 57);
  EXPECT_EQ(Event::RightWheelFire, 64);
  EXPECT_EQ(Event::LastType, 75);
}

TEST(RandomGenerator, SequenceFromTheSharedSeed) {
  struct Case {
    uInt32 seed;
    uInt32 values[3];
  } cases[] = {
      {0, {374441, 1367647, 62718}},
      {0xFFFFFFFF, {372025, 846216, 88547}}, // the product wraps modulo 2^32 first
  };
  for (const Case& c : cases) {
    RandomGenerator::setSeed(c.seed);
    RandomGenerator first;
    RandomGenerator second;
    for (uInt32 value : c.values)
      EXPECT_EQ(first.next(), value);
    // The three draws from first must not have moved second.
    EXPECT_EQ(second.next(), c.values[0]); // every generator starts from the same seed
  }
}

} // namespace
