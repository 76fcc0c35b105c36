#ifndef CONSOLE_HXX
#define CONSOLE_HXX

#include <string>

#include "Control.hxx"
#include "FormatWatch.hxx"
#include "Props.hxx"
#include "bspf.hxx"

class Cartridge;
class Event;
class M6532;
class MediaSource;
class OSystem;
class Settings;
class Sound;
class Switches;
class System;
class TIA;

// One assembled 2600: the bus with the CPU, the RIOT, the TIA and the cartridge, the two
// controllers and the console switches, built from a cartridge image and its game record.
class Console {
public:
  // The program's console: the record for the digest from the hub's game database, with the
  // settings' overrides, checked against the host screen, then given the host's frame rate,
  // video and sound. isValid() is false when the picture does not fit or no cartridge scheme
  // accepts the image.
  Console(const uInt8* image, uInt32 size, const std::string& md5, OSystem& osystem);
  // A bare machine for a record that is already final, without a host.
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
  Cartridge& cartridge() const { return *myCart; }

  void setupVideo();
  void applyPalette();
  // Empty name: the next of "standard", "original", "z26". "Standard", "Original" or "Z26":
  // that palette; any other name: "standard".
  void cyclePalette(const std::string& name);
  void flipPhosphor();
  void flipFormat();
  void selectChannels(uInt32 count);
  void enableObjects(bool on);
  // Object 0 player 0, 1 player 1, 2 missile 0, 3 missile 1, 4 ball, 5 playfield.
  void toggleObject(uInt32 index, const std::string& label);
  void scrambleRam();

  // The TIA's report of a frame as the program made it, VSYNC to VSYNC. While the display format
  // is open (neither the record nor a setting gives one), the first frames decide it: a PAL
  // program switches the console to PAL, once.
  void programFrameDone(uInt32 lines);

  // Window adjustments; direction +1 or -1.
  void moveXStart(int direction);
  void moveYStart(int direction);
  void adjustWidth(int direction);
  void adjustHeight(int direction);

private:
  void applySettingOverrides(const Settings& settings);
  void applyPalHeight();
  void switchToPal();
  bool fitsHostScreen() const;
  void createControllers();
  bool createMachine(const uInt8* image, uInt32 size, Settings& settings);
  uInt32 gameFrameRate() const;
  void setFrameRate(uInt32 framesPerSecond);
  void setupSound();
  void showMessage(const std::string& message);
  Int32 propertyNumber(Properties::PropertyType key) const;
  void changeWindow(Properties::PropertyType key, Int32 value, const std::string& label);
  TIA& tia() const;

  OSystem* myOSystem; // null for a bare machine
  Settings& mySettings;
  Event& myEvent;
  Sound& mySound;
  Controller* myControllers[2] = {nullptr, nullptr};
  MediaSource* myMediaSource = nullptr;
  Properties myProperties;
  Switches* mySwitches = nullptr;
  System* mySystem = nullptr;
  Cartridge* myCart = nullptr;
  M6532* myRiot = nullptr;
  bool myIsValid = false;
  FormatWatch myFormatWatch{false};
};

#endif
