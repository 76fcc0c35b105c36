#ifndef TEST_HUB_HXX
#define TEST_HUB_HXX

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shared/TempPath.hxx"
#include "shared/TestDevices.hxx"

// A sound output that records how the console sets it up.
class RecordingSound : public NamedSound {
public:
  void selectChannels(uInt32 count) override { channels = count; }
  void setFrameRate(uInt32 rate) override { frameRate = rate; }
  void initialize() override { ++initializes; }
  void close() override { ++closes; }
  void mute(bool state) override { muted = state; }

  uInt32 channels = 0;
  uInt32 frameRate = 0;
  int initializes = 0;
  int closes = 0;
  bool muted = false;
};

// A hub with a fixed screen size, no screen and a recording sound output.
class TestHub : public QuietHub {
public:
  Sound* createSound() override { return new RecordingSound(); }
  void onPauseChange(bool paused) override {
    ++pauseChanges;
    lastPause = paused;
  }
  RecordingSound& recordingSound() { return static_cast<RecordingSound&>(sound()); }

  int pauseChanges = 0;
  bool lastPause = true;
};

// The start-up's own settings, event handler and game database around the test hub, as the
// program builds them, and its sound output.
struct TestRun : StartUp<TestHub> {
  explicit TestRun(const std::string& keymap = "") : StartUp(keymap) { hub.buildSound(); }
};

// A file name of its own for the running test, so tests can run side by side.
inline std::string testFile(const std::string& name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return tempPath(std::string(test->test_suite_name()) + "_" + test->name() + "_" + name);
}

inline void writeFile(const std::string& path, const std::vector<uInt8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

#endif
