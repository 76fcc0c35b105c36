/*
 * Builds a console from a 4K image and a properties record naming the controllers, then puts a
 * RIOT wired to that console on a separate bus. Tests move that bus's clock with at() and reach
 * the controllers through left() and right().
 */
#ifndef RIOT_FIXTURE_HXX
#define RIOT_FIXTURE_HXX

#include <vector>

#include "Console.hxx"
#include "Control.hxx"
#include "Event.hxx"
#include "M6532.hxx"
#include "OSystem.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "Settings.hxx"
#include "Sound.hxx"
#include "System.hxx"
#include "shared/TestDevices.hxx"

// A RIOT alone on a 13-bit bus of its own, reaching the controllers and switches of a console.
struct RiotMachine {
  enum class Pads { Joysticks, Keypads };

  explicit RiotMachine(Pads pads = Pads::Joysticks, uInt32 seed = 0)
      : settings(hub), event(nullptr), image(4096, 0xEA),
        console(image.data(), 4096, record(pads), settings, event, sound), system(13, 6) {
    // The console already exists here, so the seed governs only random draws from the RIOT's
    // construction onwards.
    RandomGenerator::setSeed(seed);
    riot = new M6532(console);
    system.attach(riot);
  }

  static Properties record(Pads pads) {
    Properties properties;
    properties.set(Properties::Cartridge_Type, "4K");
    const char* kind = pads == Pads::Keypads ? "KEYBOARD" : "JOYSTICK";
    properties.set(Properties::Controller_Left, kind);
    properties.set(Properties::Controller_Right, kind);
    return properties;
  }

  Controller& left() { return console.controller(Controller::LeftJack); }
  Controller& right() { return console.controller(Controller::RightJack); }

  // Moves the bus's cycle counter to the given count.
  void at(uInt32 cycle) { system.incrementCycles(cycle - system.cycles()); }

  // Members initialise in declaration order, so everything passed to the console must stay
  // declared above it.
  QuietHub hub;
  Settings settings;
  SilentSound sound;
  Event event;
  std::vector<uInt8> image;
  Console console;
  // 13 address bits in 64-byte pages give 8192 / 64 = 128 pages.
  System system;
  M6532* riot;
};

#endif
