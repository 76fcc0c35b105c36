#ifndef REWINDBUFFER_HXX
#define REWINDBUFFER_HXX

#include <cstddef>
#include <deque>
#include <string>

#include "Serializer.hxx"
#include "bspf.hxx"

class Console;
class Event;

// The machine's recent past for going back in play: a saved state (with the input it ran under)
// every few emulated frames, in a ring bounded by memory, not by count. The newest state is kept
// whole; each older one as the run-length code of its XOR with the next newer one. Going back
// undoes one code at a time, and the oldest depends on nothing, so it drops off for free.
class RewindBuffer {
public:
  // Every other frame: 30 pictures a second look smooth going back, at half the cost of every
  // frame. 8 MB of the handheld's 64 MB holds over a minute of the largest states (the
  // Supercharger's, with 6 KB of RAM).
  static constexpr uInt32 kInterval = 2;
  static constexpr std::size_t kCapBytes = std::size_t{8} << 20;

  explicit RewindBuffer(std::size_t capBytes = kCapBytes, uInt32 interval = kInterval);
  RewindBuffer(const RewindBuffer&) = delete;
  RewindBuffer& operator=(const RewindBuffer&) = delete;

  // Before a frame is played forward: keeps the machine and its input when a state is due.
  void record(Console& console, const Event& event);
  // One frame while going back: every interval-th call restores the previous kept state and
  // emulates its frame under the input it had, so the picture is the one then shown; false when
  // the picture stays (between steps, or at the oldest state).
  bool rewindFrame(Console& console, Event& event);

  // Forgets every state (another game, a reset, a loaded slot).
  void clear();
  // Off also forgets; on again clears a failure.
  void setEnabled(bool on);
  bool enabled() const { return myEnabled; }
  // Why rewinding switched itself off, or empty.
  const std::string& failure() const { return myFailure; }

  std::size_t states() const { return myNewest.empty() ? 0 : myOlder.size() + 1; }
  // Memory held for the states, never above the cap.
  std::size_t bytes() const;
  std::size_t capBytes() const { return myCapBytes; }
  uInt32 interval() const { return myInterval; }

private:
  struct Delta {
    std::string code;   // XOR with the next newer state, as runs of equal and differing bytes
    std::size_t length; // of this state
  };

  bool keep(Console& console, const Event& event);
  bool show(Console& console, Event& event);
  void stepToOlder();
  void dropOldest();
  void fail(const std::string& reason);
  static std::size_t cost(const Delta& delta);

  std::size_t myCapBytes;
  uInt32 myInterval;
  bool myEnabled = true;
  std::string myFailure;
  // The states were made in this display format; a state of the other one would not draw the
  // same frame.
  std::string myFormat;
  std::string myNewest;
  std::deque<Delta> myOlder;
  std::size_t myOlderBytes = 0;
  Serializer myWriter;
  std::string myCode; // the code being made, kept for its room
  uInt32 myFramesSinceKept = 0;
  uInt32 myHeldFrames = 0;
  // The machine stands at the end of the newest state's frame, shown by going back.
  bool myNewestShown = false;
};

#endif
