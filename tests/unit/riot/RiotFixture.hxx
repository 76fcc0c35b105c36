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

class SilentSound : public Sound {
public:
  void setEnabled(bool) override {}
  void adjustCycles(Int32) override {}
  void selectChannels(uInt32) override {}
  void setFrameRate(uInt32) override {}
  void initialize() override {}
  void close() override {}
  bool isInitialized() const override { return false; }
  void mute(bool) override {}
  void reset() override {}
  void set(uInt16, uInt8, Int32) override {}
  void setVolume(Int32) override {}
  void stepVolume(Int8) override {}
  bool load(Deserializer&) override { return true; }
  bool save(Serializer&) override { return true; }
};

class QuietHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

// A RIOT alone on a 13-bit bus of its own, reaching the controllers and switches of a console.
struct RiotMachine {
  enum class Pads { Joysticks, Keypads };

  explicit RiotMachine(Pads pads = Pads::Joysticks, uInt32 seed = 0)
      : settings(hub), event(nullptr), image(4096, 0xEA),
        console(image.data(), 4096, record(pads), settings, event, sound), system(13, 6) {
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

  QuietHub hub;
  Settings settings;
  SilentSound sound;
  Event event;
  std::vector<uInt8> image;
  Console console;
  System system;
  M6532* riot;
};

#endif
