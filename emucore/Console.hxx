#ifndef CONSOLE_HXX
#define CONSOLE_HXX

#include <string>

#include "Control.hxx"
#include "Props.hxx"
#include "bspf.hxx"

class Cartridge;
class Event;
class M6532;
class MediaSource;
class Settings;
class Sound;
class Switches;
class System;

// One assembled 2600: the bus with the CPU, the RIOT, the TIA and the cartridge, the two
// controllers and the console switches, built from a cartridge image and its game record.
class Console {
public:
  // Builds the machine for a record that is already final. isValid() is false when no
  // cartridge scheme accepts the image.
  Console(const uInt8* image, uInt32 size, const Properties& properties, Settings& settings,
          Event& event, Sound& sound);
  virtual ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  bool isValid() const { return myIsValid; }

  Controller& controller(Controller::Jack jack) const { return *myControllers[jack]; }
  Switches& switches() const { return *mySwitches; }
  System& system() const { return *mySystem; }
  const Properties& properties() const { return myProperties; }
  MediaSource& mediaSource() const { return *myMediaSource; }

private:
  void createControllers();
  void createMachine(const uInt8* image, uInt32 size, Settings& settings, Sound& sound);

  Event& myEvent;
  Controller* myControllers[2] = {nullptr, nullptr};
  MediaSource* myMediaSource = nullptr;
  Properties myProperties;
  Switches* mySwitches = nullptr;
  System* mySystem = nullptr;
  Cartridge* myCart = nullptr;
  M6532* myRiot = nullptr;
  bool myIsValid = false;
};

#endif
