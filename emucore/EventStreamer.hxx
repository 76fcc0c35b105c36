#ifndef EVENTSTREAMER_HXX
#define EVENTSTREAMER_HXX

// Records and plays back event streams on other platforms. Here it is created idle and stays
// so: the front end's save slots replace recording.
class EventStreamer {
public:
  EventStreamer() = default;
  EventStreamer(const EventStreamer&) = delete;
  EventStreamer& operator=(const EventStreamer&) = delete;

  bool isRecording() const { return false; }
  bool isReplaying() const { return false; }
};

#endif
