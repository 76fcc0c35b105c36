#include "FormatWatch.hxx"

namespace {

// Frames 1 to 4 are not judged: the first starts at power-on, part way through the program's
// frame, and programs spend the next few clearing memory and setting up, which can stretch them.
// From frame 5 on, 6 consecutive frames of 288 to 342 lines make the program PAL: 287 lies midway
// between NTSC's 262 lines and PAL's 312, and 342 is the longest frame PAL timing lets run. The
// watch ends with frame 60 (one second of NTSC frames), so a switch comes early or not at all.
constexpr uInt32 kStartUpFrames = 4;
constexpr uInt32 kLongFramesNeeded = 6;
constexpr uInt32 kLastWatchedFrame = 60;
constexpr uInt32 kLongestNtscLines = 287;
constexpr uInt32 kLongestPalLines = 342;

} // namespace

bool FormatWatch::frameDone(uInt32 lines) {
  if (!myWatching) return false;
  ++myFrames;
  if (myFrames > kStartUpFrames) {
    const bool palLength = lines > kLongestNtscLines && lines <= kLongestPalLines;
    myLongFrames = palLength ? myLongFrames + 1 : 0;
  }
  const bool pal = myLongFrames == kLongFramesNeeded;
  if (pal || myFrames == kLastWatchedFrame) myWatching = false;
  return pal;
}
