#ifndef EVENT_HXX
#define EVENT_HXX

#include "bspf.hxx"

class EventStreamer;

// The input table: 75 values written by the host and read by the controllers and switches.
// 0 means released or off; the resistance slots hold ohms and the wheel-code slots a 2-bit code.
class Event {
public:
  enum Type {
    NoEvent = 0,
    ConsoleOn, // spare: named by host mappings only
    ConsoleOff,
    SwitchColor,
    SwitchBlackWhite,
    SwitchLeftDifficultyA,
    SwitchLeftDifficultyB,
    SwitchRightDifficultyA,
    SwitchRightDifficultyB,
    SwitchSelect,
    SwitchReset,
    LeftJoyUp,
    LeftJoyDown,
    LeftJoyLeft,
    LeftJoyRight,
    LeftJoyFire,
    RightJoyUp,
    RightJoyDown,
    RightJoyLeft,
    RightJoyRight,
    RightJoyFire,
    Paddle0Resistance,
    Paddle0Fire,
    Paddle1Resistance,
    Paddle1Fire,
    Paddle2Resistance,
    Paddle2Fire,
    Paddle3Resistance,
    Paddle3Fire,
    LeftGripTrigger,
    LeftGripBooster,
    RightGripTrigger,
    RightGripBooster,
    LeftKeypad1,
    LeftKeypad2,
    LeftKeypad3,
    LeftKeypad4,
    LeftKeypad5,
    LeftKeypad6,
    LeftKeypad7,
    LeftKeypad8,
    LeftKeypad9,
    LeftKeypadStar,
    LeftKeypad0,
    LeftKeypadPound,
    RightKeypad1,
    RightKeypad2,
    RightKeypad3,
    RightKeypad4,
    RightKeypad5,
    RightKeypad6,
    RightKeypad7,
    RightKeypad8,
    RightKeypad9,
    RightKeypadStar,
    RightKeypad0,
    RightKeypadPound,
    LeftWheelRotateA,
    LeftWheelRotateB,
    LeftWheelCode,
    LeftWheelFire,
    RightWheelRotateA,
    RightWheelRotateB,
    RightWheelCode,
    RightWheelFire,
    // 65 to 74 are spare slots that host mappings may name.
    LastType = 75
  };

  explicit Event(EventStreamer* streamer);
  virtual ~Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The type must be below LastType; callers guarantee it.
  virtual Int32 get(Type type) const;
  virtual void set(Type type, Int32 value);
  virtual void clear();

  EventStreamer* streamer() const { return myEventStreamer; }

private:
  Int32 myValues[LastType];
  EventStreamer* myEventStreamer;
};

#endif
