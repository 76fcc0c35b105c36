#ifndef FORMAT_WATCH_HXX
#define FORMAT_WATCH_HXX

#include "bspf.hxx"

// Tells a PAL program by the length of its first frames, for a game whose record and settings
// give no display format. It decides once: PAL, or, when the watch ends without, nothing.
class FormatWatch {
public:
  // Watching from power-on, or never.
  explicit FormatWatch(bool watching) : myWatching(watching) {}

  // One more frame of the program, from VSYNC to VSYNC; true at the frame that shows the program
  // to be PAL, and never again afterwards.
  bool frameDone(uInt32 lines);
  bool watching() const { return myWatching; }
  void stop() { myWatching = false; }

private:
  bool myWatching;
  uInt32 myFrames = 0;
  uInt32 myLongFrames = 0; // consecutive PAL-length frames up to the last one
};

#endif
