#ifndef JOYSTICK_HXX
#define JOYSTICK_HXX

#include "Control.hxx"

// The standard stick: pins 1 to 4 are up, down, left, right; pin 6 is the fire button.
class Joystick : public Controller {
public:
  Joystick(Jack jack, const Event& event);

  bool readDigital(DigitalPin pin) override;
  Int32 readAnalog(AnalogPin pin) override;
  void writeDigital(DigitalPin pin, bool value) override;
};

#endif
