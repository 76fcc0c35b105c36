/*
 * Turns the text of an input script into timed steps and works out from them which events change
 * before a given frame. parse fills mySteps in script order and has to run first; the queries only
 * read that list. changesBefore keeps no position between calls, so its answer depends on the
 * steps and the frame number alone, and it asks heldValue what an event falls back to when a range
 * ends.
 */
#include "InputScript.hxx"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "Event.hxx"

namespace {

struct EventName {
  const char* name;
  Int32 type;
};

// Names are matched exactly, case included. parse takes a negative number for an unknown name, so
// a type below 0 could not be used here. Rewind needs a number of its own, since HeadlessRun tells
// it from the console's events by that number.
const EventName kEventNames[] = {
    {"SwitchColor", Event::SwitchColor},
    {"SwitchBlackWhite", Event::SwitchBlackWhite},
    {"SwitchLeftDifficultyA", Event::SwitchLeftDifficultyA},
    {"SwitchLeftDifficultyB", Event::SwitchLeftDifficultyB},
    {"SwitchRightDifficultyA", Event::SwitchRightDifficultyA},
    {"SwitchRightDifficultyB", Event::SwitchRightDifficultyB},
    {"SwitchSelect", Event::SwitchSelect},
    {"SwitchReset", Event::SwitchReset},
    {"LeftJoyUp", Event::LeftJoyUp},
    {"LeftJoyDown", Event::LeftJoyDown},
    {"LeftJoyLeft", Event::LeftJoyLeft},
    {"LeftJoyRight", Event::LeftJoyRight},
    {"LeftJoyFire", Event::LeftJoyFire},
    {"RightJoyUp", Event::RightJoyUp},
    {"RightJoyDown", Event::RightJoyDown},
    {"RightJoyLeft", Event::RightJoyLeft},
    {"RightJoyRight", Event::RightJoyRight},
    {"RightJoyFire", Event::RightJoyFire},
    {"Paddle0Resistance", Event::Paddle0Resistance},
    {"Paddle0Fire", Event::Paddle0Fire},
    {"Paddle1Resistance", Event::Paddle1Resistance},
    {"Paddle1Fire", Event::Paddle1Fire},
    {"Paddle2Resistance", Event::Paddle2Resistance},
    {"Paddle2Fire", Event::Paddle2Fire},
    {"Paddle3Resistance", Event::Paddle3Resistance},
    {"Paddle3Fire", Event::Paddle3Fire},
    {"LeftGripTrigger", Event::LeftGripTrigger},
    {"LeftGripBooster", Event::LeftGripBooster},
    {"RightGripTrigger", Event::RightGripTrigger},
    {"RightGripBooster", Event::RightGripBooster},
    {"LeftKeypad1", Event::LeftKeypad1},
    {"LeftKeypad2", Event::LeftKeypad2},
    {"LeftKeypad3", Event::LeftKeypad3},
    {"LeftKeypad4", Event::LeftKeypad4},
    {"LeftKeypad5", Event::LeftKeypad5},
    {"LeftKeypad6", Event::LeftKeypad6},
    {"LeftKeypad7", Event::LeftKeypad7},
    {"LeftKeypad8", Event::LeftKeypad8},
    {"LeftKeypad9", Event::LeftKeypad9},
    {"LeftKeypadStar", Event::LeftKeypadStar},
    {"LeftKeypad0", Event::LeftKeypad0},
    {"LeftKeypadPound", Event::LeftKeypadPound},
    {"RightKeypad1", Event::RightKeypad1},
    {"RightKeypad2", Event::RightKeypad2},
    {"RightKeypad3", Event::RightKeypad3},
    {"RightKeypad4", Event::RightKeypad4},
    {"RightKeypad5", Event::RightKeypad5},
    {"RightKeypad6", Event::RightKeypad6},
    {"RightKeypad7", Event::RightKeypad7},
    {"RightKeypad8", Event::RightKeypad8},
    {"RightKeypad9", Event::RightKeypad9},
    {"RightKeypadStar", Event::RightKeypadStar},
    {"RightKeypad0", Event::RightKeypad0},
    {"RightKeypadPound", Event::RightKeypadPound},
    {"LeftWheelRotateA", Event::LeftWheelRotateA},
    {"LeftWheelRotateB", Event::LeftWheelRotateB},
    {"LeftWheelCode", Event::LeftWheelCode},
    {"LeftWheelFire", Event::LeftWheelFire},
    {"RightWheelRotateA", Event::RightWheelRotateA},
    {"RightWheelRotateB", Event::RightWheelRotateB},
    {"RightWheelCode", Event::RightWheelCode},
    {"RightWheelFire", Event::RightWheelFire},
    {"Rewind", InputScript::kRewind},
};

// A whole decimal number that fits the type; false otherwise.
bool parseNumber(const std::string& text, long min, long max, long& value) {
  // strtol reads an empty text as 0 with end at the terminator, which would pass the checks below.
  if (text.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would refuse a
  // good number.
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0' && value >= min && value <= max;
}

// Signs are refused here because strtol accepts them; this also makes 5--7 a bad range, its second
// half being -7.
bool parseFrame(const std::string& text, uInt32& frame) {
  long value;
  if (text.empty() || text[0] == '-' || text[0] == '+' || !parseNumber(text, 0, 0x7FFFFFFF, value))
    return false;
  frame = uInt32(value);
  return true;
}

} // namespace

Int32 InputScript::eventNumber(const std::string& name) {
  for (const EventName& entry : kEventNames)
    if (name == entry.name) return entry.type;
  return -1;
}

// Stops at the first bad token. Steps are added to those already held, and the ones read before a
// bad token stay. Text without tokens succeeds and adds nothing.
bool InputScript::parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    const size_t equals = token.find('=', colon == std::string::npos ? 0 : colon);
    Step step{0, 0, false, -1, 0};
    long value = 0;
    bool good = colon != std::string::npos && equals != std::string::npos;
    if (good) {
      const std::string frames = token.substr(0, colon);
      const size_t dash = frames.find('-');
      step.isRange = dash != std::string::npos;
      good = step.isRange
                 ? parseFrame(frames.substr(0, dash), step.first) &&
                       parseFrame(frames.substr(dash + 1), step.last) && step.first <= step.last
                 : parseFrame(frames, step.first);
      if (!step.isRange) step.last = step.first;
      step.event = eventNumber(token.substr(colon + 1, equals - colon - 1));
      good = good && step.event >= 0 &&
             parseNumber(token.substr(equals + 1), -0x7FFFFFFFL - 1, 0x7FFFFFFFL, value);
      step.value = Int32(value);
    }
    if (!good) {
      error =
          "bad input step '" + token + "' (expected FRAME:Event=VALUE or FIRST-LAST:Event=VALUE)";
      return false;
    }
    mySteps.push_back(step);
  }
  return true;
}

// The last range in the script that began before this frame and still covers it gives the value,
// or 0 if there is none. Single-frame steps don't count: after 3:LeftJoyFire=1 5-8:LeftJoyFire=1
// the event drops to 0 before frame 9. A range starting at this very frame is left out because
// changesBefore sends its value itself.
Int32 InputScript::heldValue(Int32 event, uInt32 frame) const {
  Int32 value = 0;
  for (const Step& step : mySteps)
    if (step.isRange && step.event == event && step.first < frame && frame <= step.last)
      value = step.value;
  return value;
}

// Ends go before starts because the caller applies the changes in order. With 1-5:SwitchReset=1
// 6-9:SwitchReset=1, frame 6 gets 0 and then 1; the reverse order would leave the switch at 0.
std::vector<InputScript::Change> InputScript::changesBefore(uInt32 frame) const {
  std::vector<Change> changes;
  for (const Step& step : mySteps)
    if (step.isRange && frame > 0 && step.last == frame - 1)
      changes.push_back({step.event, heldValue(step.event, frame)});
  // A single-frame step has no end, so its value lasts until another step changes the event.
  for (const Step& step : mySteps)
    if (step.first == frame) changes.push_back({step.event, step.value});
  return changes;
}

// A Rewind step counts even if its value is 0.
bool InputScript::rewinds() const {
  for (const Step& step : mySteps)
    if (step.event == kRewind) return true;
  return false;
}
