/*
 * Checks the byte that Switches::read() builds from the game's properties, which give the starting
 * positions, and from the switch events, which change them. In the expected bytes, bits 0 and 1 go
 * low for reset and select, bit 3 is high for colour, and bits 6 and 7 are high for left and right
 * difficulty A.
 */
#include <gtest/gtest.h>

#include "Event.hxx"
#include "Props.hxx"
#include "Switches.hxx"

namespace {

Properties record(const char* left, const char* right, const char* tv) {
  Properties properties;
  properties.set(Properties::Console_LeftDifficulty, left);
  properties.set(Properties::Console_RightDifficulty, right);
  properties.set(Properties::Console_TelevisionType, tv);
  return properties;
}

TEST(Switches, PortBFromTheGameRecord) {
  struct Case {
    const char *left, *right, *tv;
    // PAL expects the same byte as BLACKWHITE: bit 3 is clear, turning 0x7F into 0x77.
    uInt8 portB;
  } cases[] = {
      {"A", "B", "COLOR", 0x7F}, {"A", "B", "BLACKWHITE", 0x77}, {"A", "B", "PAL", 0x77},
      {"B", "B", "COLOR", 0x3F}, {"B", "A", "COLOR", 0xBF},      {"A", "A", "COLOR", 0xFF},
      {"b", "b", "color", 0x3F}, // the record upper-cases these keys
  };
  for (const Case& c : cases) {
    Event event(nullptr);
    Switches switches(event, record(c.left, c.right, c.tv));
    EXPECT_EQ(switches.read(), c.portB) << c.left << c.right << c.tv;
  }
}

TEST(Switches, EventsMoveTheSwitches) {
  struct Case {
    // When both positions of one switch are held, colour wins over black and white, and A wins
    // over B.
    Event::Type first, second; // held together; NoEvent for none
    uInt8 portB;               // from a record of B, B, COLOR (0x3F)
  } cases[] = {
      {Event::NoEvent, Event::NoEvent, 0x3F},
      {Event::SwitchReset, Event::NoEvent, 0x3E},
      {Event::SwitchSelect, Event::NoEvent, 0x3D},
      {Event::SwitchReset, Event::SwitchSelect, 0x3C},
      {Event::SwitchBlackWhite, Event::NoEvent, 0x37},
      {Event::SwitchColor, Event::SwitchBlackWhite, 0x3F},
      {Event::SwitchLeftDifficultyA, Event::NoEvent, 0x7F},
      {Event::SwitchLeftDifficultyA, Event::SwitchLeftDifficultyB, 0x7F},
      {Event::SwitchRightDifficultyA, Event::NoEvent, 0xBF},
      {Event::SwitchRightDifficultyA, Event::SwitchRightDifficultyB, 0xBF},
  };
  for (const Case& c : cases) {
    Event event(nullptr);
    Switches switches(event, record("B", "B", "COLOR"));
    // Uses 5 because any non-zero value must count as held.
    if (c.first != Event::NoEvent) event.set(c.first, 5);
    if (c.second != Event::NoEvent) event.set(c.second, 1);
    EXPECT_EQ(switches.read(), c.portB) << c.first << " " << c.second;
  }
}

TEST(Switches, TvAndDifficultyLatchButSelectAndResetFollow) {
  Event event(nullptr);
  Switches switches(event, record("A", "A", "COLOR"));
  event.set(Event::SwitchBlackWhite, 1);
  event.set(Event::SwitchLeftDifficultyB, 1);
  event.set(Event::SwitchRightDifficultyB, 1);
  event.set(Event::SwitchReset, 1);
  // From 0xFF, the two B events clear bits 6 and 7, black and white clears bit 3 and reset clears
  // bit 0.
  EXPECT_EQ(switches.read(), 0x36);
  event.clear();
  EXPECT_EQ(switches.read(), 0x37); // the latched switches stay; reset is released
  event.set(Event::SwitchColor, 1);
  event.set(Event::SwitchRightDifficultyA, 1);
  // From 0x37, colour sets bit 3 and right A sets bit 7, while left stays at B.
  EXPECT_EQ(switches.read(), 0xBF);
  event.clear();
  EXPECT_EQ(switches.read(), 0xBF);
}

} // namespace
