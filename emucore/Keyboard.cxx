/*
 * Emulates a scanned keypad: writeDigital keeps the levels of the four row pins, and each later
 * read looks up one key of the selected row in the event state.
 */
#include "Keyboard.hxx"

namespace {
constexpr int kKeysPerRow = 3;
constexpr int kRightOffset = Event::RightKeypad1 - Event::LeftKeypad1;
} // namespace

Keyboard::Keyboard(Jack jack, const Event& event) : Controller(jack, event, Type::Keyboard) {}

int Keyboard::selectedRow() const {
  // The state starts at 0, so row 0 counts as selected until its pin is written high.
  for (int row = 0; row < 4; ++row)
    if (!(myPinState & (1 << row))) return row;
  return kNoRow;
}

bool Keyboard::pressed(int row, int column) const {
  // Keys are numbered row by row: row 2, column 1 is 7 events after LeftKeypad1.
  const auto key = static_cast<Event::Type>(Event::LeftKeypad1 + row * kKeysPerRow + column);
  return !released(onJack(key, kRightOffset));
}

bool Keyboard::readDigital(DigitalPin pin) {
  const int row = selectedRow();
  if (pin != Pin6 || row == kNoRow) return true;
  return !pressed(row, 2);
}

Int32 Keyboard::readAnalog(AnalogPin pin) {
  const int row = selectedRow();
  if (row == kNoRow) return maximumResistance;
  return pressed(row, pin == Pin9 ? 0 : 1) ? maximumResistance : minimumResistance;
}

void Keyboard::writeDigital(DigitalPin pin, bool value) {
  // Only the row pins are latched; a write to pin 6 changes nothing.
  if (pin > Pin4) return;
  const uInt8 bit = static_cast<uInt8>(1 << pin);
  myPinState = static_cast<uInt8>(value ? (myPinState | bit) : (myPinState & ~bit));
}
