/*
 * Answers pin reads from button events, naming the left-jack event and passing onJack() the
 * distance to its right-jack counterpart.
 */
#include "Booster.hxx"

namespace {
// Indexed by the DigitalPin value, so the order must follow that enum.
constexpr Event::Type kLeftPins[] = {Event::LeftJoyUp, Event::LeftJoyDown, Event::LeftJoyLeft,
                                     Event::LeftJoyRight, Event::LeftJoyFire};
// One offset serves all five entries only while both jacks' events are numbered in the same order.
constexpr int kRightJoyOffset = Event::RightJoyUp - Event::LeftJoyUp;
constexpr int kRightGripOffset = Event::RightGripTrigger - Event::LeftGripTrigger;
} // namespace

BoosterGrip::BoosterGrip(Jack jack, const Event& event)
    : Controller(jack, event, Type::BoosterGrip) {}

bool BoosterGrip::readDigital(DigitalPin pin) {
  return released(onJack(kLeftPins[pin], kRightJoyOffset));
}

Int32 BoosterGrip::readAnalog(AnalogPin pin) {
  const Event::Type button = pin == Pin9 ? Event::LeftGripTrigger : Event::LeftGripBooster;
  return released(onJack(button, kRightGripOffset)) ? maximumResistance : minimumResistance;
}

void BoosterGrip::writeDigital(DigitalPin, bool) {}
