#ifndef TIA_MACHINE_HXX
#define TIA_MACHINE_HXX

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Deserializer.hxx"
#include "Event.hxx"
#include "MD5.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "shared/TestDevices.hxx"

// A sound output that keeps what the TIA hands it.
class RecordingSound : public NamedSound {
public:
  struct Write {
    uInt16 addr;
    uInt8 value;
    Int32 cycle;
  };
  void adjustCycles(Int32 amount) override { adjusted += amount; }
  void reset() override { ++resets; }
  void set(uInt16 addr, uInt8 value, Int32 cycle) override {
    writes.push_back({addr, value, cycle});
  }

  std::vector<Write> writes;
  std::int64_t adjusted = 0;
  int resets = 0;
};

// A small program assembled by hand at $F000 of a 4K image, reset vector included.
class Program {
public:
  Program& bytes(std::initializer_list<uInt8> code) {
    myCode.insert(myCode.end(), code);
    return *this;
  }
  Program& nops(uInt32 count) {
    myCode.insert(myCode.end(), count, 0xEA);
    return *this;
  }
  // STA to a zero-page register with A loaded first.
  Program& store(uInt8 reg, uInt8 value) { return bytes({0xA9, value, 0x85, reg}); }
  // JMP back to the given offset (0 is the start).
  Program& jumpTo(uInt16 offset) {
    const uInt16 target = static_cast<uInt16>(0xF000 + offset);
    return bytes({0x4C, static_cast<uInt8>(target & 0xFF), static_cast<uInt8>(target >> 8)});
  }
  // JMP to itself.
  Program& hang() { return jumpTo(here()); }
  uInt16 here() const { return static_cast<uInt16>(myCode.size()); }

  std::vector<uInt8> image() const {
    std::vector<uInt8> image(4096, 0xEA);
    std::copy(myCode.begin(), myCode.end(), image.begin());
    image[0xFFC] = 0x00;
    image[0xFFD] = 0xF0;
    return image;
  }

private:
  std::vector<uInt8> myCode;
};

// The TIA's piece of a saved state as its integers, after the name.
inline std::vector<Int32> stateFields(TIA& tia) {
  Serializer out;
  out.openBuffer();
  tia.save(out);
  Deserializer in(out.data());
  in.getString();
  std::vector<Int32> fields;
  for (int i = 0; i < 54; ++i)
    fields.push_back(in.getInt());
  return fields;
}

// Indices into stateFields().
enum StateField {
  kFrameStartClock = 0,
  kVsyncEndClock = 7,
  kPOSP0 = 41,
  kHmoveClock = 48,
  kDumpReleaseCycle = 53
};

using PropertyValues = std::map<Properties::PropertyType, std::string>;

// One console built from an image with the given game-record values.
class TiaMachine {
public:
  explicit TiaMachine(const std::vector<uInt8>& image, const PropertyValues& values = {})
      : mySettings(myHub), myEvent(nullptr) {
    Properties properties;
    for (const auto& [key, value] : values)
      properties.set(key, value);
    myConsole = std::make_unique<Console>(image.data(), static_cast<uInt32>(image.size()),
                                          properties, mySettings, myEvent, mySound);
    myBase = system().cycles();
  }

  Console& console() { return *myConsole; }
  System& system() { return myConsole->system(); }
  TIA& tia() { return *system().getTia(); }
  Event& event() { return myEvent; }
  Settings& settings() { return mySettings; }
  RecordingSound& sound() { return mySound; }

  // Moves the bus forward to CPU cycle `cycle` of scanline `line`, counted from the frame
  // start of the machine as constructed (no CPU runs).
  void moveTo(uInt32 line, uInt32 cycle) {
    const uInt32 target = myBase + line * 76 + cycle;
    system().incrementCycles(target - system().cycles());
  }
  void write(uInt32 line, uInt32 cycle, uInt8 reg, uInt8 value) {
    moveTo(line, cycle);
    system().poke(reg, value);
  }
  uInt8 read(uInt32 line, uInt32 cycle, uInt8 reg) {
    moveTo(line, cycle);
    return system().peek(reg);
  }

  // Row of the current frame (width() bytes).
  const uInt8* row(uInt32 r) { return tia().currentFrame() + r * tia().width(); }

  std::string frameDigest() { return MD5(tia().currentFrame(), tia().width() * tia().height()); }

private:
  QuietHub myHub;
  Settings mySettings;
  Event myEvent;
  RecordingSound mySound;
  std::unique_ptr<Console> myConsole;
  uInt32 myBase = 0;
};

#endif
