#ifndef EVENTHANDLER_HXX
#define EVENTHANDLER_HXX

#include <string>

#include "bspf.hxx"

class Event;
class EventStreamer;
class OSystem;

// Owner of the input event table, the pause and quit flags and the paddle options. The front
// end writes events into the table itself, so polling does nothing on this platform.
class EventHandler {
public:
  static constexpr uInt32 kKeyCount = 323;
  static constexpr uInt32 kPaddleCount = 4;

  explicit EventHandler(OSystem& osystem);
  virtual ~EventHandler();
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  void poll() {}
  Event* event() const { return myEvent; }
  EventStreamer* eventStreamer() const { return myEventStreamer; }

  // Called after every successful console construction.
  void resetForConsole();

  void setPaused(bool paused);
  void setPaddleMode(Int32 mode, bool showMessage);
  void setPaddleThreshold(Int32 value);
  void setPaddleSpeed(Int32 paddle, Int32 speed);

  bool isPaused() const { return myPauseFlag; }
  bool doQuit() const { return myQuitFlag; }
  bool doScramble() const { return myScrambleFlag; }
  uInt32 state() const { return myState; }
  bool grabMouse() const { return myGrabMouse; }
  uInt8 paddleMode() const { return myPaddleMode; }
  Int32 paddleThreshold() const { return myPaddleThreshold; }
  Int32 paddleSpeed(uInt32 paddle) const;
  Int32 keyEvent(uInt32 key) const;

private:
  struct PaddleRecord {
    Int32 speed;
  };

  void loadKeyMap();

  OSystem* myOSystem;
  EventStreamer* myEventStreamer;
  Event* myEvent;
  Int32 myKeyMap[kKeyCount];
  uInt32 myState;
  bool myPauseFlag;
  bool myQuitFlag;
  bool myGrabMouse;
  bool myScrambleFlag;
  uInt8 myPaddleMode;
  Int32 myPaddleThreshold;
  PaddleRecord myPaddle[kPaddleCount];
};

#endif
