/*
 * Builds and owns the input table, and keeps the key map, pause state and paddle options beside
 * it. The constructor fills the options from the settings; the paddle setters write accepted
 * values back, so the two stay in step. Paddle speeds are loaded only by resetForConsole, which
 * also returns the table to its rest state for each new console. Pausing goes through setPaused,
 * which passes the change on to the sound and the host.
 */
#include "EventHandler.hxx"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "Assert.hxx"
#include "Event.hxx"
#include "EventStreamer.hxx"
#include "FrameBuffer.hxx"
#include "OSystem.hxx"
#include "Settings.hxx"
#include "Sound.hxx"

namespace {
// Every paddle starts at one end of its travel.
constexpr Int32 kPaddleRestResistance = 1000000;
const Event::Type kPaddleResistances[] = {Event::Paddle0Resistance, Event::Paddle1Resistance,
                                          Event::Paddle2Resistance, Event::Paddle3Resistance};
} // namespace

// Members are initialised in the order the class declares them, so myEventStreamer must stay
// declared before myEvent, whose constructor receives it.
EventHandler::EventHandler(OSystem& osystem)
    : myOSystem(&osystem), myEventStreamer(new EventStreamer()),
      myEvent(new Event(myEventStreamer)), myKeyMap(), myState(0), myPauseFlag(false),
      myQuitFlag(false), myGrabMouse(false), myScrambleFlag(false), myPaddleMode(0),
      myPaddleThreshold(0), myPaddle() {
  myOSystem->attach(this);
  loadKeyMap();
  Settings& settings = myOSystem->settings();
  myGrabMouse = settings.getBool("grabmouse");
  // A setting outside 0 to 3 is refused and leaves the mode at 0 from the initialiser list.
  setPaddleMode(settings.getInt("paddle"), false);
  setPaddleThreshold(settings.getInt("pthresh"));
}

EventHandler::~EventHandler() {
  delete myEvent;
  delete myEventStreamer;
}

// "keymap" is "75" followed by one event number per host key, all separated by ':'. Any
// other text, or an event number outside the table, leaves the key table as it is.
void EventHandler::loadKeyMap() {
  std::string text = myOSystem->settings().getString("keymap");
  std::replace(text.begin(), text.end(), ':', ' ');
  std::istringstream in(text);
  std::string token;
  if (!(in >> token) || token != "75") return;
  // Values collect here first, so a map refused half way leaves myKeyMap untouched.
  Int32 values[kKeyCount];
  uInt32 read = 0;
  // Each token must be a whole number: trailing text or an unreadable value refuses the map.
  while (in >> token) {
    const char* end = token.data() + token.size();
    Int32 value;
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    // "12x" stops before its end and is refused. The count is tested before the store, so one
    // value too many cannot write past the array.
    if (error != std::errc() || stop != end || read == kKeyCount || value < 0 ||
        value >= Event::LastType)
      return;
    values[read++] = value;
  }
  if (read == kKeyCount) std::copy(values, values + kKeyCount, myKeyMap);
}

void EventHandler::resetForConsole() {
  myPauseFlag = false;
  myQuitFlag = false;
  setPaused(false);
  // This must come before the resistances are set, or it would wipe them back to 0.
  myEvent->clear();
  // setPaddleSpeed ignores a setting outside 0 to 100, so such a paddle keeps the speed 0 given
  // here.
  std::fill(std::begin(myPaddle), std::end(myPaddle), PaddleRecord{0});
  for (Event::Type resistance : kPaddleResistances)
    myEvent->set(resistance, kPaddleRestResistance);
  Settings& settings = myOSystem->settings();
  for (uInt32 paddle = 0; paddle < kPaddleCount; ++paddle)
    setPaddleSpeed(paddle, settings.getInt("p" + std::to_string(paddle + 1) + "speed"));
}

void EventHandler::setPaused(bool paused) {
  myPauseFlag = paused;
  // The sound may not exist yet, in which case only the flag and the host's notice apply.
  if (myOSystem->hasSound()) myOSystem->sound().mute(paused);
  myOSystem->onPauseChange(paused);
}

void EventHandler::setPaddleMode(Int32 mode, bool showMessage) {
  if (mode < 0 || mode > 3) return;
  myPaddleMode = uInt8(mode);
  myOSystem->settings().setInt("paddle", mode);
  if (showMessage && myOSystem->hasFrameBuffer())
    myOSystem->frameBuffer().displayMessage("Mouse is paddle " + std::to_string(mode));
}

void EventHandler::setPaddleThreshold(Int32 value) {
  myPaddleThreshold = value;
  myOSystem->settings().setInt("pthresh", value);
}

void EventHandler::setPaddleSpeed(Int32 paddle, Int32 speed) {
  if (paddle < 0 || paddle >= Int32(kPaddleCount) || speed < 0 || speed > 100) return;
  // Maps 0 to 100 linearly onto 20000 to 70000: speed 50 gives 45000. The setting keeps the
  // unscaled number, under a name counted from 1, so paddle 0 is stored as "p1speed".
  myPaddle[paddle].speed = Int32(20000 + speed / 100.0 * 50000);
  myOSystem->settings().setInt("p" + std::to_string(paddle + 1) + "speed", speed);
}

Int32 EventHandler::keyEvent(uInt32 key) const {
  require(key < kKeyCount, "emucore/EventHandler", "EventHandler::keyEvent(uInt32)",
          "key < kKeyCount");
  return myKeyMap[key];
}

Int32 EventHandler::paddleSpeed(uInt32 paddle) const {
  require(paddle < kPaddleCount, "emucore/EventHandler", "EventHandler::paddleSpeed(uInt32)",
          "paddle < kPaddleCount");
  return myPaddle[paddle].speed;
}
