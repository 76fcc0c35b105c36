#include "M6532.hxx"

#include <algorithm>
#include <iostream>

#include "Assert.hxx"
#include "Console.hxx"
#include "Control.hxx"
#include "Deserializer.hxx"
#include "Random.hxx"
#include "Serializer.hxx"
#include "Switches.hxx"
#include "System.hxx"

namespace {

// TIM1T, TIM8T, TIM64T, T1024T: log2 of the interval in cycles, by address & 3.
constexpr uInt32 kTimerShifts[4] = {0, 3, 6, 10};

bool isTimerShift(Int32 shift) {
  return std::find(std::begin(kTimerShifts), std::end(kTimerShifts), static_cast<uInt32>(shift)) !=
         std::end(kTimerShifts);
}

bool isByte(Int32 value) {
  return value >= 0 && value <= 0xFF;
}

} // namespace

M6532::M6532(Console& console) : myConsole(&console) {
  RandomGenerator random;
  for (uInt8& cell : myRam)
    cell = static_cast<uInt8>(random.next());
  reset();
}

void M6532::reset() {
  RandomGenerator random;
  myTimer = (random.next() % 75) + 25;
  myTimerShift = 6;
  myTimerSetCycle = 0;
  myIrqClearCycle = 0;
  myReadSinceIrq = false;
  myDDRA = 0;
  myDDRB = 0;
}

// Stamps are kept relative to the new origin. Once the timer has long expired its reads repeat
// every 256 intervals, so both stamps are moved forward by whole such periods: a game that never
// rewrites the timer reads the same values after hours as after seconds, and no difference of
// cycle counts ever wraps.
void M6532::onCyclesReset() {
  const uInt32 now = mySystem->cycles();
  myTimerSetCycle -= now;
  myIrqClearCycle -= now;

  const uInt32 elapsed = 0u - myTimerSetCycle;
  const uInt32 expiry = myTimer << myTimerShift;
  const uInt32 period = 256u << myTimerShift;
  if (elapsed > expiry + 2 * period) {
    const uInt32 excess = (elapsed - expiry - period) / period * period;
    myTimerSetCycle += excess;
    myIrqClearCycle += excess;
  }
}

void M6532::install(System& system) {
  const uInt16 mask = system.inPageMask();
  require((0x1080 & mask) == 0, "emucore/M6532", "M6532::install(System&)", "(0x1080 & mask) == 0");
  mySystem = &system;

  const uInt32 pageSize = mask + 1u;
  const uInt32 last = std::min<uInt32>(0x1FFF, system.busMask());
  for (uInt32 address = pageSize; address <= last; address += pageSize) {
    if ((address & 0x1080) != 0x0080) continue;
    System::PageAccess access{nullptr, nullptr, this};
    if ((address & 0x0200) == 0) {
      access.peekBase = myRam + (address & 0x7F);
      access.pokeBase = access.peekBase;
    }
    system.setPageAccess(static_cast<uInt16>(address >> system.pageShift()), access);
  }
}

bool M6532::save(Serializer& out) {
  out.putString(name());
  out.putInt(kRamSize);
  for (uInt8 cell : myRam)
    out.putInt(cell);
  out.putInt(static_cast<Int32>(myTimer));
  out.putInt(static_cast<Int32>(myTimerShift));
  out.putInt(static_cast<Int32>(myTimerSetCycle));
  out.putInt(static_cast<Int32>(myIrqClearCycle));
  out.putBool(myReadSinceIrq);
  out.putInt(myDDRA);
  out.putInt(myDDRB);
  return true;
}

// Everything is read and checked before anything is changed. Values this piece could never
// have written (a RAM larger than 128 bytes, a byte above 255, a timer interval the chip does
// not have) refuse the piece.
bool M6532::load(Deserializer& in) {
  if (in.getString() != name()) return false;

  const Int32 ramSize = in.getInt();
  bool valid = ramSize >= 0 && ramSize <= kRamSize;
  uInt8 ram[kRamSize];
  std::copy(std::begin(myRam), std::end(myRam), ram);
  for (Int32 i = 0; valid && i < ramSize; ++i) {
    const Int32 cell = in.getInt();
    valid = isByte(cell);
    ram[i] = static_cast<uInt8>(cell);
  }
  if (!valid) return false;

  const Int32 timer = in.getInt();
  const Int32 shift = in.getInt();
  const uInt32 setCycle = static_cast<uInt32>(in.getInt());
  const uInt32 irqClearCycle = static_cast<uInt32>(in.getInt());
  const bool readSinceIrq = in.getBool();
  const Int32 ddra = in.getInt();
  const Int32 ddrb = in.getInt();
  if (in.failed()) {
    std::cerr << "Unknown error in load state for " << name() << std::endl;
    return false;
  }
  if (!isByte(timer) || !isTimerShift(shift) || !isByte(ddra) || !isByte(ddrb)) return false;

  std::copy(std::begin(ram), std::end(ram), myRam);
  myTimer = static_cast<uInt32>(timer);
  myTimerShift = static_cast<uInt32>(shift);
  myTimerSetCycle = setCycle;
  myIrqClearCycle = irqClearCycle;
  myReadSinceIrq = readSinceIrq;
  myDDRA = static_cast<uInt8>(ddra);
  myDDRB = static_cast<uInt8>(ddrb);
  return true;
}

uInt8 M6532::peek(uInt16 address) {
  switch (address & 7) {
  case 0:
    return readPortA();
  case 1:
    return myDDRA;
  case 2:
    return myConsole->switches().read();
  case 3:
    return myDDRB;
  case 4:
  case 6:
    return readTimer();
  default:
    return readInterruptFlag();
  }
}

void M6532::poke(uInt16 address, uInt8 value) {
  if ((address & 0x04) == 0) {
    if ((address & 3) == 0) writePortA(value);
    if ((address & 3) == 1) myDDRA = value;
  } else if ((address & 0x10) != 0) {
    startTimer(value, kTimerShifts[address & 3]);
  }
}

// Pins 1 to 4 of the left jack are bits 4 to 7, of the right jack bits 0 to 3. The direction
// register only masks writes: a read always shows the pins.
uInt8 M6532::readPortA() const {
  Controller& left = myConsole->controller(Controller::LeftJack);
  Controller& right = myConsole->controller(Controller::RightJack);
  uInt8 value = 0;
  for (int n = 0; n < 4; ++n) {
    const auto pin = static_cast<Controller::DigitalPin>(Controller::Pin1 + n);
    if (left.readDigital(pin)) value |= static_cast<uInt8>(0x10 << n);
    if (right.readDigital(pin)) value |= static_cast<uInt8>(0x01 << n);
  }
  return value;
}

void M6532::writePortA(uInt8 value) const {
  Controller& left = myConsole->controller(Controller::LeftJack);
  Controller& right = myConsole->controller(Controller::RightJack);
  const uInt8 out = value & myDDRA;
  for (int n = 0; n < 4; ++n) {
    const auto pin = static_cast<Controller::DigitalPin>(Controller::Pin1 + n);
    left.writeDigital(pin, (out & (0x10 << n)) != 0);
    right.writeDigital(pin, (out & (0x01 << n)) != 0);
  }
}

void M6532::startTimer(uInt8 value, uInt32 shift) {
  myTimer = value;
  myTimerShift = shift;
  myReadSinceIrq = false;
  myTimerSetCycle = mySystem->cycles();
}

uInt32 M6532::cyclesSinceTimerSet() const {
  return (mySystem->cycles() - 1) - myTimerSetCycle;
}

// Counts down once per interval to 0; after that once per cycle from 0xFF. The first read two
// or more cycles after expiry clears the interrupt flag and, from then on, the value counts per
// interval again, lowered by the cycles that had passed between expiry and that read.
uInt8 M6532::readTimer() {
  const uInt32 delta = cyclesSinceTimerSet();
  Int32 t = static_cast<Int32>(myTimer - (delta >> myTimerShift) - 1);
  if (t >= 0) return static_cast<uInt8>(t);

  t = static_cast<Int32>((myTimer << myTimerShift) - delta - 1);
  if (t <= -2 && !myReadSinceIrq) {
    myReadSinceIrq = true;
    myIrqClearCycle = mySystem->cycles();
  }
  if (myReadSinceIrq) {
    const uInt32 offset = myIrqClearCycle - (myTimerSetCycle + (myTimer << myTimerShift));
    t = static_cast<Int32>(myTimer - (delta >> myTimerShift) - offset);
  }
  return static_cast<uInt8>(t);
}

// Before expiry a timer read has no side effect, and a read at cycle c gives at least 1 while
// c <= set cycle + ((timer - 1) << shift).
uInt32 M6532::quietNonzeroReads(uInt16 address) const {
  if ((address & 5) != 4 || myTimer < 2) return 0; // INTIM at 4 and 6
  const Int32 left =
      static_cast<Int32>(myTimerSetCycle + ((myTimer - 1) << myTimerShift) - mySystem->cycles());
  return left > 0 ? static_cast<uInt32>(left) : 0;
}

uInt8 M6532::readInterruptFlag() const {
  const uInt32 delta = cyclesSinceTimerSet();
  if (static_cast<Int32>(myTimer - (delta >> myTimerShift)) >= 1) return 0;
  return myReadSinceIrq ? 0 : 0x80;
}
