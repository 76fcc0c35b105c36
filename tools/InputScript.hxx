#ifndef INPUTSCRIPT_HXX
#define INPUTSCRIPT_HXX

#include <string>
#include <vector>

#include "Event.hxx"
#include "bspf.hxx"

// Timed event values for a headless run: "60:SwitchReset=1 62:SwitchReset=0
// 100-130:LeftJoyFire=1 600-799:Rewind=1". Frames count from 0; a value given for frame N is set before frame N
// is emulated; a range holds its value through its last frame and then sets 0.
class InputScript {
public:
  struct Step {
    uInt32 first;
    uInt32 last;
    bool isRange;
    Int32 event;
    Int32 value;
  };
  struct Change {
    Int32 event;
    Int32 value;
  };

  // False with a message naming the bad token.
  bool parse(const std::string& text, std::string& error);
  // The values to set before the frame is emulated, in order: first the releases of ranges
  // that ended on the frame before (to the value of a range of the same event that still goes
  // on, else 0), then the script's settings for this frame.
  std::vector<Change> changesBefore(uInt32 frame) const;

  // Not a slot of the event table: the runner's rewind input, held while not 0.
  static constexpr Int32 kRewind = Event::LastType;

  // Whether any step holds the rewind input.
  bool rewinds() const;

  // The event number of a slot name of the event table, kRewind for "Rewind", or -1.
  static Int32 eventNumber(const std::string& name);

private:
  // The value of the last range of the event that began before the frame and covers it, or 0.
  Int32 heldValue(Int32 event, uInt32 frame) const;

  std::vector<Step> mySteps;
};

#endif
