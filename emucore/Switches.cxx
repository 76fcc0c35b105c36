/*
 * Builds the switch byte from the game's properties once, then updates it from the held events at
 * every read. myPortB carries the latched positions from one read to the next, so a switch event
 * has an effect only if read is called while it is held.
 */
#include "Switches.hxx"

#include "Props.hxx"

namespace {
constexpr uInt8 kReset = 0x01;
constexpr uInt8 kSelect = 0x02;
constexpr uInt8 kColor = 0x08;
constexpr uInt8 kLeftDifficultyA = 0x40;
constexpr uInt8 kRightDifficultyA = 0x80;

uInt8 withBit(uInt8 byte, uInt8 bit, bool on) {
  return static_cast<uInt8>(on ? (byte | bit) : (byte & ~bit));
}

// A latched switch moves only while one of its two events is held; the first one wins.
uInt8 latch(uInt8 byte, uInt8 bit, Int32 onEvent, Int32 offEvent) {
  if (onEvent != 0) return withBit(byte, bit, true);
  if (offEvent != 0) return withBit(byte, bit, false);
  return byte;
}
} // namespace

Switches::Switches(const Event& event, const Properties& properties) : myEvent(event) {
  // Every value except "B" selects A here, while the colour bit below needs exactly "COLOR". With
  // B, B and COLOR the byte goes from 0xFF to 0x3F.
  myPortB = withBit(myPortB, kRightDifficultyA,
                    properties.get(Properties::Console_RightDifficulty) != "B");
  myPortB =
      withBit(myPortB, kLeftDifficultyA, properties.get(Properties::Console_LeftDifficulty) != "B");
  myPortB = withBit(myPortB, kColor, properties.get(Properties::Console_TelevisionType) == "COLOR");
}

uInt8 Switches::read() {
  uInt8 byte = myPortB;
  byte = latch(byte, kColor, myEvent.get(Event::SwitchColor), myEvent.get(Event::SwitchBlackWhite));
  byte = latch(byte, kRightDifficultyA, myEvent.get(Event::SwitchRightDifficultyA),
               myEvent.get(Event::SwitchRightDifficultyB));
  byte = latch(byte, kLeftDifficultyA, myEvent.get(Event::SwitchLeftDifficultyA),
               myEvent.get(Event::SwitchLeftDifficultyB));
  // Select and reset are not latched: their bits follow the events at each read and are 0 while
  // held, so 0x3F becomes 0x3D with select down.
  byte = withBit(byte, kSelect, myEvent.get(Event::SwitchSelect) == 0);
  byte = withBit(byte, kReset, myEvent.get(Event::SwitchReset) == 0);
  myPortB = byte;
  return byte;
}
