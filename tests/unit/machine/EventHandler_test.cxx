#include <gtest/gtest.h>

#include <string>

#include "Event.hxx"
#include "EventStreamer.hxx"
#include "TestHub.hxx"

namespace {

std::string keymapOf(const std::string& count, int entries, int value) {
  std::string text = count;
  for (int i = 0; i < entries; ++i)
    text += ":" + std::to_string(value == -1 ? i % 75 : value);
  return text;
}

// A handler takes its paddle options and mouse grab from the settings as they are when it is
// built, registers with the hub and owns an event table fed by its own streamer.
TEST(EventHandler, TakesItsOptionsFromTheSettingsAndRegisters) {
  struct Case {
    const char* paddle;
    const char* pthresh;
    const char* grabmouse;
    int mode, threshold;
    bool grab;
  };
  const Case cases[] = {{"2", "123", "true", 2, 123, true},
                        {"3", "-5", "1", 3, -5, true},
                        {"4", "0", "0", 0, 0, false}, // mode 4 does not exist: stays 0
                        {"-1", "abc", "yes", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paddle);
    TestRun run;
    run.settings.setString("paddle", c.paddle);
    run.settings.setString("pthresh", c.pthresh);
    run.settings.setString("grabmouse", c.grabmouse);
    EventHandler handler(run.hub);
    EXPECT_EQ(&run.hub.eventHandler(), &handler);
    EXPECT_EQ(handler.paddleMode(), c.mode);
    EXPECT_EQ(handler.paddleThreshold(), c.threshold);
    EXPECT_EQ(handler.grabMouse(), c.grab);
    EXPECT_EQ(handler.event()->streamer(), handler.eventStreamer());
    EXPECT_NE(handler.event(), run.handler->event());
  }
}

TEST(EventHandler, KeyMapIsTakenOnlyWhenWhole) {
  struct Case {
    std::string keymap;
    bool taken;
  };
  const Case cases[] = {
      {keymapOf("75", 323, -1), true},
      {"75:1:2", false},                // too few numbers
      {keymapOf("75", 324, 3), false},  // too many
      {keymapOf("74", 323, 3), false},  // not the event count
      {keymapOf("75", 323, 75), false}, // an event outside the table
      {keymapOf("75", 322, 3) + ":x", false},
      {keymapOf("75", 323, -1) + ":", true},             // a trailing separator is blank
      {keymapOf("75", 323, -1) + ":x", false},           // text after a whole map
      {keymapOf("75", 323, -1) + "x", false},            // the last number malformed
      {keymapOf("75", 323, -1) + ":99999999999", false}, // a number too large for an int
  };
  for (const Case& c : cases) {
    TestRun run(c.keymap);
    for (uInt32 key = 0; key < EventHandler::kKeyCount; ++key)
      ASSERT_EQ(run.handler->keyEvent(key), c.taken ? Int32(key % 75) : 0) << c.keymap.size();
  }
}

TEST(EventHandler, ResetForConsoleClearsEventsAndRestsThePaddles) {
  TestRun run;
  Event& event = *run.handler->event();
  for (int type = 0; type < Event::LastType; ++type)
    event.set(Event::Type(type), 7);
  run.settings.setString("p2speed", "50");
  run.settings.setString("p3speed", "101");
  run.handler->setPaused(true);
  run.handler->resetForConsole();

  for (int type = 0; type < Event::LastType; ++type) {
    const bool resistance = type == 21 || type == 23 || type == 25 || type == 27;
    EXPECT_EQ(event.get(Event::Type(type)), resistance ? 1000000 : 0) << type;
  }
  EXPECT_FALSE(run.handler->isPaused());
  EXPECT_FALSE(run.hub.lastPause);
  EXPECT_EQ(run.handler->paddleSpeed(1), 45000);
  EXPECT_EQ(run.handler->paddleSpeed(0), 45000); // "p1speed" defaults to 50
  EXPECT_EQ(run.handler->paddleSpeed(2), 0);     // 101 is out of range: left cleared
  EXPECT_EQ(run.settings.getString("p3speed"), "101");
}

TEST(EventHandler, PaddleOptionsIgnoreValuesOutOfRange) {
  TestRun run;
  run.handler->setPaddleMode(3, false);
  run.handler->setPaddleMode(4, true);
  run.handler->setPaddleMode(-1, false);
  EXPECT_EQ(run.handler->paddleMode(), 3);
  EXPECT_EQ(run.settings.getString("paddle"), "3");

  run.handler->setPaddleSpeed(0, 100);
  run.handler->setPaddleSpeed(0, 0);
  run.handler->setPaddleSpeed(4, 10);
  run.handler->setPaddleSpeed(1, -1);
  EXPECT_EQ(run.handler->paddleSpeed(0), 20000);
  EXPECT_EQ(run.settings.getString("p1speed"), "0");
  EXPECT_EQ(run.settings.getString("p2speed"), "50");

  run.handler->setPaddleThreshold(123);
  EXPECT_EQ(run.handler->paddleThreshold(), 123);
  EXPECT_EQ(run.settings.getInt("pthresh"), 123);
}

} // namespace
