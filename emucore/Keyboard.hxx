#ifndef KEYBOARD_HXX
#define KEYBOARD_HXX

#include "Control.hxx"

// The 12-key keypad. The RIOT selects a row by driving one of pins 1 to 4 low; the row's three
// keys then appear on pin 9, pin 5 (pressed = maximum resistance) and pin 6 (pressed = low).
class Keyboard : public Controller {
public:
  Keyboard(Jack jack, const Event& event);

  bool readDigital(DigitalPin pin) override;
  Int32 readAnalog(AnalogPin pin) override;
  void writeDigital(DigitalPin pin, bool value) override;

private:
  static constexpr int kNoRow = -1;

  // The first of rows 0 to 3 whose pin is driven low, or kNoRow.
  int selectedRow() const;
  bool pressed(int row, int column) const;

  uInt8 myPinState = 0;
};

#endif
