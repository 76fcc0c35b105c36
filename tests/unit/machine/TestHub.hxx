#ifndef TEST_HUB_HXX
#define TEST_HUB_HXX

#include <string>

#include "EventHandler.hxx"
#include "OSystem.hxx"
#include "PropsSet.hxx"
#include "SettingsPSP.hxx"

// A hub with the start-up's own settings, event handler and game database, as the program
// builds them, and a fixed screen size.
class TestHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }
  void onPauseChange(bool paused) override {
    ++pauseChanges;
    lastPause = paused;
  }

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

#endif
