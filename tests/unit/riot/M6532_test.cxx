/*
 * Drives the M6532 through the system bus and checks its RAM, both ports and its saved state. Each
 * case builds a fresh RiotMachine, sets held events or registers, and compares what the bus or the
 * controllers then show. The state tests put machines into a known condition with prepare, and
 * compare them through visible, which reads what a program could read. Piece writes the saved
 * layout by hand so that one field at a time can be spoiled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Deserializer.hxx"
#include "RiotFixture.hxx"
#include "Serializer.hxx"

namespace {

constexpr uInt16 SWCHA = 0x0280, SWACNT = 0x0281, SWCHB = 0x0282, SWBCNT = 0x0283, INTIM = 0x0284,
                 TIMINT = 0x0285, TIM64T = 0x0296;

TEST(M6532, DecodesRamAndRegistersWithA12LowAndA7High) {
  struct Case {
    uInt16 address;
    bool riot, ram;
  };
  // A12 must be low and A7 high to reach the chip, and A9 then picks RAM when low or registers
  // when high. So 0x0D80 is RAM (A11, A10, A8 and A7 set), 0x0A80 is a register because A9 is set,
  // and 0x1080 misses because A12 is set.
  const Case cases[] = {{0x0080, true, true},   {0x00FF, true, true},   {0x0180, true, true},
                        {0x0D80, true, true},   {0x0280, true, false},  {0x02FF, true, false},
                        {0x0380, true, false},  {0x0A80, true, false},  {0x0000, false, false},
                        {0x0200, false, false}, {0x1080, false, false}, {0x1280, false, false}};
  RiotMachine machine;
  for (const Case& c : cases) {
    // A page covers 64 bytes, hence the shift by 6. RAM pages carry direct pointers for reads and
    // writes; register pages leave them null, so accesses go through the device.
    const System::PageAccess& page = machine.system.getPageAccess(c.address >> 6);
    EXPECT_EQ(page.device == machine.riot, c.riot) << std::hex << c.address;
    EXPECT_EQ(page.peekBase != nullptr, c.ram) << std::hex << c.address;
    EXPECT_EQ(page.pokeBase != nullptr, c.ram) << std::hex << c.address;
  }
}

TEST(M6532, RamMirrorsShareCells) {
  RiotMachine machine;
  int size = 0;
  uInt8* ram = machine.riot->getRamBlock(size);
  ASSERT_EQ(size, 128);
  machine.system.poke(0x0080, 0x12);
  EXPECT_EQ(machine.system.peek(0x0180), 0x12);
  machine.system.poke(0x01FF, 0x34);
  EXPECT_EQ(machine.system.peek(0x00FF), 0x34);
  machine.system.poke(0x0DC5, 0x56);
  // The low seven address bits choose the cell: 0x0DC5 & 0x7F is 0x45.
  EXPECT_EQ(ram[0x45], 0x56);
  EXPECT_EQ(ram[0x00], 0x12);
  EXPECT_EQ(ram[0x7F], 0x34);
}

TEST(M6532, PowerOnRamComesFromTheSeedAndSurvivesReset) {
  // Seed 0: 374441 = 0x5B6A9, then 374441 x 2417 mod 1771875 = 1367647 = 0x14DE5F.
  RiotMachine machine(RiotMachine::Pads::Joysticks, 0);
  // Each cell takes the low byte of the next generator value: 0x5B6A9 gives 0xA9 and 0x14DE5F
  // gives 0x5F.
  EXPECT_EQ(machine.system.peek(0x0080), 0xA9);
  EXPECT_EQ(machine.system.peek(0x0081), 0x5F);
  RiotMachine again(RiotMachine::Pads::Joysticks, 0);
  for (uInt16 address = 0x80; address < 0x100; ++address)
    EXPECT_EQ(machine.system.peek(address), again.system.peek(address)) << address;

  machine.system.poke(0x0090, 0xEE);
  machine.system.poke(SWACNT, 0xF0);
  // Reset clears the direction register but leaves RAM alone.
  machine.system.reset();
  EXPECT_EQ(machine.system.peek(0x0090), 0xEE);
  EXPECT_EQ(machine.system.peek(SWACNT), 0);
}

TEST(M6532, PortAReadsBothJoysticksWhateverTheDirection) {
  struct Case {
    std::vector<Event::Type> held;
    uInt8 ddra;
    uInt8 swcha;
  };
  // A held direction pulls its bit low. Up, down, left and right are bits 4 to 7 for the left
  // stick and 0 to 3 for the right. Left up, left left and right down clear 0x10, 0x40 and 0x02,
  // so 0xFF becomes 0xAD. Fire does not appear in this port.
  const Case cases[] = {
      {{}, 0x00, 0xFF},
      {{Event::LeftJoyUp}, 0x00, 0xEF},
      {{Event::LeftJoyDown}, 0x00, 0xDF},
      {{Event::LeftJoyLeft}, 0x00, 0xBF},
      {{Event::LeftJoyRight}, 0x00, 0x7F},
      {{Event::RightJoyUp}, 0x00, 0xFE},
      {{Event::RightJoyDown}, 0x00, 0xFD},
      {{Event::RightJoyLeft}, 0x00, 0xFB},
      {{Event::RightJoyRight}, 0x00, 0xF7},
      {{Event::LeftJoyUp, Event::LeftJoyLeft, Event::RightJoyDown}, 0x00, 0xAD},
      {{Event::LeftJoyRight, Event::RightJoyLeft}, 0xF0, 0x7B},
      {{Event::LeftJoyFire, Event::RightJoyFire}, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    RiotMachine machine;
    for (Event::Type type : c.held)
      machine.event.set(type, 1);
    machine.system.poke(SWACNT, c.ddra);
    // Zeros written to output pins would show if reads returned the written value; the expected
    // results hold the stick bits alone.
    machine.system.poke(SWCHA, 0x00);
    EXPECT_EQ(machine.system.peek(SWCHA), c.swcha) << c.held.size();
    EXPECT_EQ(machine.system.peek(SWACNT), c.ddra);
  }
}

// The keypad's pin 6 shows the third key of the row driven low. Written bits are masked by
// SWACNT, so a pin set as input is written low.
TEST(M6532, PortAWritesSelectKeypadRows) {
  struct Case {
    uInt8 ddra, swcha;
    Event::Type held;
    bool leftPin6, rightPin6;
  };
  // The pins get swcha & ddra. With 0x0F and 0xFF that is 0x0F: the left four pins are low, so its
  // row 0 is selected and key 3 pulls pin 6 low.
  const Case cases[] = {
      {0xFF, 0xEF, Event::LeftKeypad3, false, true},     // left row 0
      {0xFF, 0xEF, Event::LeftKeypad6, true, true},      // row 1 is not selected
      {0xFF, 0xDF, Event::LeftKeypad6, false, true},     // left row 1
      {0xFF, 0x7F, Event::LeftKeypadPound, false, true}, // left row 3
      {0xFF, 0xFE, Event::RightKeypad3, true, false},    // right row 0
      {0xFF, 0xFB, Event::RightKeypad9, true, false},    // right row 2
      {0xFF, 0xFF, Event::LeftKeypad3, true, true},      // no row driven low
      {0x0F, 0xFF, Event::LeftKeypad3, false, true},     // left pins are inputs: written low
      {0x00, 0xFF, Event::RightKeypad3, true, false},    // every pin written low: row 0
  };
  for (const Case& c : cases) {
    RiotMachine machine(RiotMachine::Pads::Keypads);
    machine.event.set(c.held, 1);
    // The direction goes first, so that the write to SWCHA is masked with this case's value.
    machine.system.poke(SWACNT, c.ddra);
    machine.system.poke(SWCHA, c.swcha);
    EXPECT_EQ(machine.left().readDigital(Controller::Pin6), c.leftPin6)
        << std::hex << int(c.ddra) << " " << int(c.swcha);
    EXPECT_EQ(machine.right().readDigital(Controller::Pin6), c.rightPin6)
        << std::hex << int(c.ddra) << " " << int(c.swcha);
  }
}

TEST(M6532, PortBReadsTheSwitchesAndIgnoresWrites) {
  struct Case {
    Event::Type held;
    uInt8 swchb;
  };
  // Default record: both difficulties B, colour.
  const Case cases[] = {{Event::NoEvent, 0x3F},
                        {Event::SwitchReset, 0x3E},
                        {Event::SwitchSelect, 0x3D},
                        {Event::SwitchBlackWhite, 0x37},
                        {Event::SwitchLeftDifficultyA, 0x7F},
                        {Event::SwitchRightDifficultyA, 0xBF}};
  for (const Case& c : cases) {
    RiotMachine machine;
    if (c.held != Event::NoEvent) machine.event.set(c.held, 1);
    machine.system.poke(SWCHB, 0x00);
    machine.system.poke(SWBCNT, 0xFF);
    EXPECT_EQ(machine.system.peek(SWCHB), c.swchb) << c.held;
    // The low three address bits of 0x02FA are 2, the same as for SWCHB.
    EXPECT_EQ(machine.system.peek(0x02FA), c.swchb) << c.held; // mirror
    EXPECT_EQ(machine.system.peek(SWBCNT), 0);
  }
}

// A machine in an awkward state: RAM pattern, the timer read after expiry, port A outputs.
void prepare(RiotMachine& machine) {
  // Seven is odd, so the 128 cells get 128 different bytes and a misplaced cell shows up.
  for (uInt16 address = 0x80; address < 0x100; ++address)
    machine.system.poke(address, static_cast<uInt8>(address * 7));
  machine.system.poke(SWACNT, 0xA5);
  machine.at(1000);
  machine.system.poke(TIM64T, 4);
  // The count of 4 x 64 cycles has run out by now, so the INTIM read that follows is a read past
  // expiry, which changes how the timer goes on.
  machine.at(1000 + 4 * 64 + 9);
  machine.system.peek(INTIM);
}

// What the program can see: RAM, registers and the timer over the next cycles.
std::vector<uInt8> visible(RiotMachine& machine) {
  // Reading is not neutral: the loop moves the clock on by 500 cycles and its INTIM reads can
  // alter the timer. Compare two machines that were prepared alike, and call this once on each.
  std::vector<uInt8> seen;
  for (uInt16 address = 0x80; address < 0x100; ++address)
    seen.push_back(machine.system.peek(address));
  seen.push_back(machine.system.peek(SWACNT));
  for (uInt32 step = 0; step < 5; ++step) {
    machine.at(machine.system.cycles() + 100);
    seen.push_back(machine.system.peek(INTIM));
    seen.push_back(machine.system.peek(TIMINT));
  }
  return seen;
}

std::string saved(RiotMachine& machine) {
  Serializer out;
  out.openBuffer();
  EXPECT_TRUE(machine.riot->save(out));
  return out.data();
}

TEST(M6532State, RoundTripRestoresEverythingTheProgramSees) {
  RiotMachine original(RiotMachine::Pads::Joysticks, 1);
  prepare(original);
  const std::string bytes = saved(original);

  RiotMachine copy(RiotMachine::Pads::Joysticks, 2);
  // The timer is saved as absolute cycle numbers, so the copy must stand at the same cycle to
  // count alike. Its different seed gives it other RAM and another timer to be overwritten.
  copy.at(original.system.cycles());
  Deserializer in(bytes);
  ASSERT_TRUE(copy.riot->load(in));
  EXPECT_FALSE(in.failed());
  // Nothing may be left over, or whatever is read after this piece would start in the wrong place.
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(visible(copy), visible(original));
}

// Writes the piece field by field so a test can change one of them.
struct Piece {
  std::string name = "M6532";
  Int32 ramSize = 128;
  Int32 ramByte = 0x42;
  // The same timer state prepare produces: 4 written at cycle 1000 with a shift of 6, then read at
  // 1000 + 256 + 9 = 1265.
  Int32 timer = 4, shift = 6, setCycle = 1000, irqClearCycle = 1265;
  bool readSinceIrq = true;
  Int32 ddra = 0xA5, ddrb = 0;
  bool truncate = false;

  // The order of these calls is the saved layout and must follow the device's save and load.
  std::string bytes() const {
    Serializer out;
    out.openBuffer();
    out.putString(name);
    out.putInt(ramSize);
    // A negative size writes no cells, so the size field itself is what gets refused.
    for (Int32 i = 0; i < (ramSize < 0 ? 0 : ramSize); ++i)
      out.putInt(ramByte);
    out.putInt(timer);
    out.putInt(shift);
    out.putInt(setCycle);
    out.putInt(irqClearCycle);
    out.putBool(readSinceIrq);
    out.putInt(ddra);
    if (!truncate) out.putInt(ddrb);
    return out.data();
  }
};

TEST(M6532State, ImpossiblePiecesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Piece&)> damage;
  };
  const Case cases[] = {
      {"another device", [](Piece& p) { p.name = "TIA"; }},
      {"RAM of 129 bytes", [](Piece& p) { p.ramSize = 129; }},
      {"RAM of 100000 bytes", [](Piece& p) { p.ramSize = 100000; }},
      {"negative RAM size", [](Piece& p) { p.ramSize = -1; }},
      {"RAM byte above 255", [](Piece& p) { p.ramByte = 256; }},
      {"timer above 255", [](Piece& p) { p.timer = 0x1FF; }},
      {"interval the chip lacks", [](Piece& p) { p.shift = 5; }},
      {"shift past the word", [](Piece& p) { p.shift = 40; }},
      {"direction register above 255", [](Piece& p) { p.ddra = 300; }},
      {"truncated", [](Piece& p) { p.truncate = true; }},
  };
  // Loading the unspoiled piece first shows that the refusals below come from the damage and not
  // from a wrong layout.
  Piece good;
  {
    RiotMachine machine;
    Deserializer in(good.bytes());
    ASSERT_TRUE(machine.riot->load(in)) << "the undamaged piece loads";
  }
  for (const Case& c : cases) {
    Piece piece;
    c.damage(piece);
    // Both start from the same seed and get the same preparation, so any difference afterwards was
    // left by the refused load.
    RiotMachine machine, untouched;
    prepare(machine);
    prepare(untouched);
    Deserializer in(piece.bytes());
    EXPECT_FALSE(machine.riot->load(in)) << c.what;
    // The truncated piece lacks just its last field, so even valid RAM and timer values read
    // before the failure must not stay behind.
    EXPECT_EQ(visible(machine), visible(untouched)) << c.what;
  }
}

TEST(M6532State, ShorterSavedRamFillsFromTheStart) {
  RiotMachine machine;
  prepare(machine);
  Piece piece;
  piece.ramSize = 4;
  Deserializer in(piece.bytes());
  ASSERT_TRUE(machine.riot->load(in));
  EXPECT_EQ(machine.system.peek(0x0083), 0x42);
  // Only the first four cells come from the piece; the fifth keeps its pattern byte, 0x84 x 7 =
  // 0x39C, cut to 0x9C.
  EXPECT_EQ(machine.system.peek(0x0084), static_cast<uInt8>(0x84 * 7));
}

} // namespace
