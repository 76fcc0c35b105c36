/*
 * Answers pin reads for a pair of paddles from the current event values and keeps no state of its
 * own. Digital pins other than 4 and 3 read true, and digital writes do nothing.
 */
#include "Paddles.hxx"

namespace {
constexpr int kRightOffset = Event::Paddle2Resistance - Event::Paddle0Resistance;
}

Paddles::Paddles(Jack jack, const Event& event) : Controller(jack, event, Type::Paddles) {}

bool Paddles::readDigital(DigitalPin pin) {
  if (pin == Pin4) return released(onJack(Event::Paddle0Fire, kRightOffset));
  if (pin == Pin3) return released(onJack(Event::Paddle1Fire, kRightOffset));
  return true;
}

Int32 Paddles::readAnalog(AnalogPin pin) {
  const Event::Type position = pin == Pin9 ? Event::Paddle0Resistance : Event::Paddle1Resistance;
  return myEvent.get(onJack(position, kRightOffset));
}

void Paddles::writeDigital(DigitalPin, bool) {}
