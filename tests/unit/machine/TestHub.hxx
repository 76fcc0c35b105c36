#ifndef TEST_HUB_HXX
#define TEST_HUB_HXX

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "Deserializer.hxx"
#include "EventHandler.hxx"
#include "OSystem.hxx"
#include "PropsSet.hxx"
#include "Serializer.hxx"
#include "SettingsPSP.hxx"
#include "Sound.hxx"

// A sound output that records how the console sets it up.
class RecordingSound : public Sound {
public:
  void setEnabled(bool) override {}
  void adjustCycles(Int32) override {}
  void selectChannels(uInt32 count) override { channels = count; }
  void setFrameRate(uInt32 rate) override { frameRate = rate; }
  void initialize() override { ++initializes; }
  void close() override { ++closes; }
  bool isInitialized() const override { return false; }
  void mute(bool state) override { muted = state; }
  void reset() override {}
  void set(uInt16, uInt8, Int32) override {}
  void setVolume(Int32) override {}
  void stepVolume(Int8) override {}
  bool load(Deserializer& in) override { return in.getString() == "TIASound" && !in.failed(); }
  bool save(Serializer& out) override {
    out.putString("TIASound");
    return true;
  }

  uInt32 channels = 0;
  uInt32 frameRate = 0;
  int initializes = 0;
  int closes = 0;
  bool muted = false;
};

// A hub with the start-up's own settings, event handler and game database, as the program
// builds them, a fixed screen size, no screen and a recording sound output.
class TestHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return new RecordingSound(); }
  void onPauseChange(bool paused) override {
    ++pauseChanges;
    lastPause = paused;
  }
  RecordingSound& recordingSound() { return static_cast<RecordingSound&>(sound()); }

  int pauseChanges = 0;
  bool lastPause = true;
};

// The objects the start-up creates around the hub, in its order.
struct TestRun {
  explicit TestRun(const std::string& keymap = "") : settings(hub) {
    hub.create();
    if (!keymap.empty()) settings.setString("keymap", keymap);
    handler = new EventHandler(hub);
    properties = new PropertiesSet(&hub);
    hub.attach(properties);
    hub.buildSound();
  }
  ~TestRun() {
    delete properties;
    delete handler;
  }
  TestRun(const TestRun&) = delete;
  TestRun& operator=(const TestRun&) = delete;

  TestHub hub;
  SettingsPSP settings;
  EventHandler* handler = nullptr;
  PropertiesSet* properties = nullptr;
};

// A file name of its own for the running test, so tests can run side by side.
inline std::string testFile(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "tiabox_" + test->test_suite_name() + "_" + test->name() + "_" + name;
}

inline void writeFile(const std::string& path, const std::vector<uInt8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 4K image that loops forever at $F000 and never touches the TIA; seed varies its digest.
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

#endif
