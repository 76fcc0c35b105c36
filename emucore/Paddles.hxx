#ifndef PADDLES_HXX
#define PADDLES_HXX

#include "Control.hxx"

// Two paddles per jack (paddles 0 and 1 on the left, 2 and 3 on the right): their positions are
// the resistances on pins 9 and 5, their buttons pins 4 and 3.
class Paddles : public Controller {
public:
  Paddles(Jack jack, const Event& event);

  bool readDigital(DigitalPin pin) override;
  Int32 readAnalog(AnalogPin pin) override;
  void writeDigital(DigitalPin pin, bool value) override;
};

#endif
