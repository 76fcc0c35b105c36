#ifndef SWITCHES_HXX
#define SWITCHES_HXX

#include "Event.hxx"
#include "bspf.hxx"

class Properties;

// The console switches as the RIOT's port B: bit 0 reset and bit 1 select (0 = pressed),
// bit 3 colour (1) or black-and-white (0), bits 6 and 7 left and right difficulty (1 = A).
// Bits 2, 4 and 5 read 1. The TV and difficulty switches stay where they were last put.
class Switches {
public:
  Switches(const Event& event, const Properties& properties);
  Switches(const Switches&) = delete;
  Switches& operator=(const Switches&) = delete;

  uInt8 read();

private:
  const Event& myEvent;
  uInt8 myPortB = 0xFF;
};

#endif
