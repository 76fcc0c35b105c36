/*
 * Keeps the input table as a plain array, with the index checked on each get and set.
 */
#include "Event.hxx"

#include "Assert.hxx"

namespace {
constexpr const char* kFile = "emucore/Event";
}

Event::Event(EventStreamer* streamer) : myEventStreamer(streamer) {
  clear();
}

Int32 Event::get(Type type) const {
  require(type >= 0 && type < LastType, kFile, "Event::get(Type)", "type < LastType");
  return myValues[type];
}

void Event::set(Type type, Int32 value) {
  require(type >= 0 && type < LastType, kFile, "Event::set(Type, Int32)", "type < LastType");
  myValues[type] = value;
}

// Paddle resistances drop to 0 too, so EventHandler::resetForConsole sets them again after this
// call.
void Event::clear() {
  for (Int32& value : myValues)
    value = 0;
}
