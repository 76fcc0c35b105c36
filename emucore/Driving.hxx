#ifndef DRIVING_HXX
#define DRIVING_HXX

#include "Control.hxx"

// The driving wheel: a 2-bit Gray code on pins 1 (bit 0) and 2 (bit 1), fire on pin 6. While a
// rotate event is held the code steps once per 20 reads of pin 1.
class Driving : public Controller {
public:
  Driving(Jack jack, const Event& event);

  bool readDigital(DigitalPin pin) override;
  Int32 readAnalog(AnalogPin pin) override;
  void writeDigital(DigitalPin pin, bool value) override;

private:
  uInt8 code() const;

  uInt32 myCounter = 0;
};

#endif
