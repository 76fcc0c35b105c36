#ifndef CONTROL_HXX
#define CONTROL_HXX

#include "Event.hxx"
#include "bspf.hxx"

// A controller plugged into one of the two 9-pin jacks. The RIOT reads and drives pins 1 to 4,
// the TIA reads pins 5, 9 (as resistances) and 6. Idle pins read high; unused analog pins read
// the maximum resistance.
class Controller {
public:
  enum Jack { LeftJack = 0, RightJack = 1 };
  enum DigitalPin { Pin1, Pin2, Pin3, Pin4, Pin6 };
  enum AnalogPin { Pin5, Pin9 };
  enum class Type { BoosterGrip, Driving, Keyboard, Paddles, Joystick };

  static constexpr Int32 minimumResistance = 0;
  static constexpr Int32 maximumResistance = 0x7FFFFFFF;

  Controller(Jack jack, const Event& event, Type type);
  virtual ~Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  virtual bool readDigital(DigitalPin pin) = 0;
  virtual Int32 readAnalog(AnalogPin pin) = 0;
  virtual void writeDigital(DigitalPin pin, bool value) = 0;

  Jack jack() const { return myJackSide; }
  Type type() const { return myKind; }

protected:
  // A button or direction pin: high while its event is 0, low for any other value.
  bool released(Event::Type type) const { return myEvent.get(type) == 0; }
  // The event's slot on this jack, given its left-jack slot and the distance to the right one.
  Event::Type onJack(Event::Type left, int rightOffset) const {
    return static_cast<Event::Type>(left + (myJackSide == RightJack ? rightOffset : 0));
  }

  const Jack myJackSide;
  const Event& myEvent;
  const Type myKind;
};

#endif
