#ifndef FUZZ_MACHINE_HXX
#define FUZZ_MACHINE_HXX

#include <cstring>
#include <memory>
#include <string>

#include "Console.hxx"
#include "Deserializer.hxx"
#include "Event.hxx"
#include "FuzzSupport.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "Sound.hxx"
#include "System.hxx"

// A sound output that plays nothing; its state block is the name alone.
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
  bool load(Deserializer& in) override { return in.getString() == "TIASound" && !in.failed(); }
  bool save(Serializer& out) override {
    out.putString("TIASound");
    return true;
  }
};

// One console on an image with a game record, with everything it needs around it.
class FuzzMachine {
public:
  FuzzMachine(const uInt8* image, uInt32 size, const Properties& properties)
      : mySettings(myHub), myEvent(nullptr),
        myConsole(image, size, properties, mySettings, myEvent, mySound) {}

  bool isValid() const { return myConsole.isValid(); }
  System& system() { return myConsole.system(); }
  MediaSource& picture() { return myConsole.mediaSource(); }
  const std::string& md5() const { return myConsole.properties().get(Properties::Cartridge_MD5); }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i)
      picture().update();
  }

  // The whole machine as a state file would hold it.
  std::string state() {
    Serializer out;
    out.openBuffer();
    if (!system().saveState(md5(), out)) std::abort();
    return out.data();
  }

  bool loadState(const std::string& bytes) {
    Deserializer in(bytes);
    return system().loadState(md5(), in);
  }

  // The picture both frame buffers hold, with the frame's size.
  std::string frames() {
    MediaSource& source = picture();
    const size_t bytes = size_t(source.width()) * source.height();
    std::string result(reinterpret_cast<const char*>(source.currentFrame()), bytes);
    result.append(reinterpret_cast<const char*>(source.previousFrame()), bytes);
    result += std::to_string(source.width()) + "x" + std::to_string(source.height());
    return result;
  }

private:
  FuzzHub myHub;
  Settings mySettings;
  Event myEvent;
  SilentSound mySound;
  Console myConsole;
};

#endif
