/*
 * Turns a held rotate event, or else the host's own wheel code, into the two bits on pins 1 and 2.
 * Only a read of pin 1 advances the counter, so a following read of pin 2 reports the same step.
 */
#include "Driving.hxx"

namespace {
constexpr uInt8 kSequenceA[4] = {3, 1, 0, 2};
constexpr uInt8 kSequenceB[4] = {3, 2, 0, 1};
constexpr uInt32 kReadsPerStep = 20;
constexpr int kRightOffset = Event::RightWheelRotateA - Event::LeftWheelRotateA;
} // namespace

Driving::Driving(Jack jack, const Event& event) : Controller(jack, event, Type::Driving) {}

uInt8 Driving::code() const {
  // Counts 0 to 19 give step 0, 20 to 39 step 1, and 80 starts again at step 0.
  const uInt32 step = (myCounter / kReadsPerStep) % 4;
  // Rotation B wins when both events are held.
  if (!released(onJack(Event::LeftWheelRotateB, kRightOffset))) return kSequenceB[step];
  if (!released(onJack(Event::LeftWheelRotateA, kRightOffset))) return kSequenceA[step];
  return static_cast<uInt8>(myEvent.get(onJack(Event::LeftWheelCode, kRightOffset)));
}

bool Driving::readDigital(DigitalPin pin) {
  switch (pin) {
  case Pin1:
    ++myCounter;
    return code() & 1;
  case Pin2:
    return code() & 2;
  case Pin6:
    return released(onJack(Event::LeftWheelFire, kRightOffset));
  default:
    return true;
  }
}

Int32 Driving::readAnalog(AnalogPin) {
  return maximumResistance;
}

void Driving::writeDigital(DigitalPin, bool) {}
