#include "Joystick.hxx"

namespace {
// Events of the left jack in pin order Pin1, Pin2, Pin3, Pin4, Pin6; the right jack's are 5 on.
constexpr Event::Type kLeftPins[] = {Event::LeftJoyUp, Event::LeftJoyDown, Event::LeftJoyLeft,
                                     Event::LeftJoyRight, Event::LeftJoyFire};
constexpr int kRightOffset = Event::RightJoyUp - Event::LeftJoyUp;
} // namespace

Joystick::Joystick(Jack jack, const Event& event) : Controller(jack, event, Type::Joystick) {}

bool Joystick::readDigital(DigitalPin pin) {
  return released(onJack(kLeftPins[pin], kRightOffset));
}

Int32 Joystick::readAnalog(AnalogPin) {
  return maximumResistance;
}

void Joystick::writeDigital(DigitalPin, bool) {}
