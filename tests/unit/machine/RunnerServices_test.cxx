/*
 * Checks that settings given as runner options reach the event handler that RunnerServices builds.
 * Each case puts one key and value into the options, constructs the services from them and asks
 * the handler whether the value took effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RunnerServices.hxx"

namespace {

// Builds the text form of a key map: "75", then a colon and an event number for each key in order.
// With shiftedEvent it starts "75:1:2:3".
std::string keymapOf(Int32 (*eventOf)(uInt32)) {
  std::string text = "75";
  for (uInt32 key = 0; key < EventHandler::kKeyCount; ++key)
    text += ":" + std::to_string(eventOf(key));
  return text;
}

// Gives 1 to 7 in turn and never 0: key 0 maps to 1, key 6 to 7 and key 7 to 1 again.
Int32 shiftedEvent(uInt32 key) {
  return Int32(key % 7 + 1);
}

// The event handler reads these settings only when it is built: a --set must be in by then.
TEST(RunnerServices, EventHandlerSeesEverySetting) {
  struct Case {
    const char* key;
    std::string value;
    std::function<bool(const EventHandler&)> applied;
  };
  const Case cases[] = {
      {"paddle", "2", [](const EventHandler& e) { return e.paddleMode() == 2; }},
      {"pthresh", "123", [](const EventHandler& e) { return e.paddleThreshold() == 123; }},
      {"grabmouse", "true", [](const EventHandler& e) { return e.grabMouse(); }},
      {"keymap", keymapOf(shiftedEvent),
       [](const EventHandler& e) {
         for (uInt32 key = 0; key < EventHandler::kKeyCount; ++key)
           if (e.keyEvent(key) != shiftedEvent(key)) return false;
         return true;
       }},
  };
  for (const Case& c : cases) {
    RunnerOptions options;
    options.settings.emplace_back(c.key, c.value);
    RunnerServices services(options);
    EXPECT_TRUE(c.applied(services.eventHandler())) << c.key;
    EXPECT_EQ(services.settings().getString(c.key), c.value) << c.key;
  }
}

} // namespace
