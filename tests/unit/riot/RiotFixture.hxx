#ifndef RIOT_FIXTURE_HXX
#define RIOT_FIXTURE_HXX

#include <memory>

#include "Console.hxx"
#include "Control.hxx"
#include "Event.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "M6532.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "Switches.hxx"
#include "System.hxx"

// A RIOT alone on a 13-bit bus, reaching its controllers and switches through a console.
struct RiotMachine {
  enum class Pads { Joysticks, Keypads };

  explicit RiotMachine(Pads pads = Pads::Joysticks, uInt32 seed = 0)
      : event(nullptr), left(makePad(pads, Controller::LeftJack)),
        right(makePad(pads, Controller::RightJack)), switches(event, properties),
        console(*left, *right, switches), system(13, 6) {
    RandomGenerator::setSeed(seed);
    riot = new M6532(console);
    system.attach(riot);
  }

  std::unique_ptr<Controller> makePad(Pads pads, Controller::Jack jack) {
    if (pads == Pads::Keypads) return std::make_unique<Keyboard>(jack, event);
    return std::make_unique<Joystick>(jack, event);
  }

  // Moves the bus's cycle counter to the given count.
  void at(uInt32 cycle) { system.incrementCycles(cycle - system.cycles()); }

  Event event;
  Properties properties;
  std::unique_ptr<Controller> left, right;
  Switches switches;
  Console console;
  System system;
  M6532* riot;
};

#endif
