#ifndef TESTS_SHARED_TESTDEVICES_HXX
#define TESTS_SHARED_TESTDEVICES_HXX

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Deserializer.hxx"
#include "Device.hxx"
#include "EventHandler.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "OSystemPSP.hxx"
#include "PropsSet.hxx"
#include "Serializer.hxx"
#include "SettingsPSP.hxx"
#include "Sound.hxx"
#include "System.hxx"

// Stand-ins shared by the test programs and benchmarks: platform parts stubbed, silent sound,
// fixed pictures, our assembled programs.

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

// Silent, but its piece of a saved state carries the name the real sound output writes.
class NamedSound : public SilentSound {
public:
  bool load(Deserializer& in) override { return in.getString() == "TIASound" && !in.failed(); }
  bool save(Serializer& out) override {
    out.putString("TIASound");
    return true;
  }
};

// The hub with its platform operations stubbed: a 480 x 272 screen, no screen or sound made.
class QuietHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

// The handheld's own hub without its main loop.
class PlatformHub : public OSystemPSP {
public:
  void runLoop() override {}
};

// The objects the start-up creates around a hub, in its order (sound and screen not yet built).
template <class Hub> struct StartUp {
  explicit StartUp(const std::string& keymap = "") : settings(hub) {
    hub.create();
    if (!keymap.empty()) settings.setString("keymap", keymap);
    handler = new EventHandler(hub);
    properties = new PropertiesSet(&hub);
    hub.attach(properties);
  }
  ~StartUp() {
    delete properties;
    delete handler;
  }
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  Hub hub;
  SettingsPSP settings;
  EventHandler* handler = nullptr;
  PropertiesSet* properties = nullptr;
};

// A picture source holding two frames of w x h colour bytes.
class FrameSource : public MediaSource {
public:
  FrameSource(uInt32 w, uInt32 h) : myWidth(w), myHeight(h), current(w * h), previous(w * h) {}
  void update() override {}
  const uInt8* currentFrame() const override { return current.data(); }
  const uInt8* previousFrame() const override { return previous.data(); }
  const uInt32* palette() const override { return nullptr; }
  uInt32 height() const override { return myHeight; }
  uInt32 width() const override { return myWidth; }
  uInt32 scanlines() const override { return myHeight; }
  void setSound(Sound&) override {}

  uInt32 myWidth, myHeight;
  std::vector<uInt8> current, previous;
};

// Takes every page with A12 and A7 low, where the TIA sits; what it answers is the subclass's.
class TiaStandIn : public Device {
public:
  void reset() override {}
  void install(System& system) override {
    mySystem = &system;
    for (uInt32 address = 0; address < 0x2000; address += 64)
      if ((address & 0x1080) == 0) system.setPageAccess(address >> 6, {nullptr, nullptr, this});
  }
  bool save(Serializer&) override { return true; }
  bool load(Deserializer&) override { return true; }
};

// A file's bytes; empty when it is missing.
inline std::vector<uInt8> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uInt8>(std::istreambuf_iterator<char>(file), {});
}

// One of our assembled test programs, by file name; empty when it is missing.
inline std::vector<uInt8> readProgram(const std::string& fileName) {
  return readFile(std::string(TIABOX_ROM_DIR) + "/" + fileName);
}

// Where our assembled test program of that name (without ".bin") lands, and its bytes.
inline std::string romPath(const std::string& name) {
  return std::string(TIABOX_ROM_DIR) + "/" + name + ".bin";
}
inline std::vector<uInt8> readRom(const std::string& name) {
  return readFile(romPath(name));
}

// A 4K image that loops forever at $F000 (JMP $F000) and never touches the TIA; seed varies
// its digest.
inline std::vector<uInt8> idleImage(uInt8 seed = 0) {
  std::vector<uInt8> image(4096, 0xEA);
  image[0] = 0x4C;
  image[1] = 0x00;
  image[2] = 0xF0;
  image[0x800] = seed;
  image[0xFFC] = 0x00;
  image[0xFFD] = 0xF0;
  return image;
}

inline std::string savedPiece(Device& device) {
  Serializer out;
  out.openBuffer();
  EXPECT_TRUE(device.save(out));
  return out.data();
}

inline bool loadPiece(Device& device, const std::string& bytes) {
  Deserializer in(bytes);
  return device.load(in);
}

#endif
