#ifndef TESTS_SHARED_TESTDEVICES_HXX
#define TESTS_SHARED_TESTDEVICES_HXX

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Deserializer.hxx"
#include "Device.hxx"
#include "OSystem.hxx"
#include "Serializer.hxx"
#include "Sound.hxx"
#include "System.hxx"

// Stand-ins shared by the test programs that build part of a console on a bus of their own.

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
  }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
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

// One of our assembled test programs, by file name; empty when it is missing.
inline std::vector<uInt8> readProgram(const std::string& fileName) {
  std::ifstream file(std::string(TIABOX_ROM_DIR) + "/" + fileName, std::ios::binary);
  return std::vector<uInt8>(std::istreambuf_iterator<char>(file), {});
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
