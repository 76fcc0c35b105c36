#ifndef BOOSTER_HXX
#define BOOSTER_HXX

#include "Control.hxx"

// A joystick with two extra buttons on the analog pins: pin 9 the trigger, pin 5 the booster.
// A pressed button shorts its pin (minimum resistance).
class BoosterGrip : public Controller {
public:
  BoosterGrip(Jack jack, const Event& event);

  bool readDigital(DigitalPin pin) override;
  Int32 readAnalog(AnalogPin pin) override;
  void writeDigital(DigitalPin pin, bool value) override;
};

#endif
