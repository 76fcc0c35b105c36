#include "RewindBuffer.hxx"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iostream>

#include "Console.hxx"
#include "Deserializer.hxx"
#include "Event.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "System.hxx"

namespace {

// A run of this many equal bytes ends a run of differing ones: a state's values are 4-byte
// integers, and a changed byte leaves 3 equal bytes after it, cheaper kept than coded as a run.
constexpr std::size_t kGap = 4;
// What the allocator spends on each block besides the bytes asked for.
constexpr std::size_t kBlockOverhead = 16;

void putCount(std::string& out, std::size_t count) {
  for (; count >= 0x80; count >>= 7)
    out.push_back(static_cast<char>(count | 0x80));
  out.push_back(static_cast<char>(count));
}

std::size_t getCount(const std::string& in, std::size_t& position) {
  std::size_t count = 0;
  for (unsigned shift = 0;; shift += 7) {
    const uInt8 byte = static_cast<uInt8>(in[position++]);
    count |= std::size_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) return count;
  }
}

std::uint64_t word(const char* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof(value));
  return value;
}

// The first place from i on where the two differ, or n; mostly whole words at a time.
std::size_t skipEqual(const char* a, const char* b, std::size_t i, std::size_t n) {
  while (i + 8 <= n && word(a + i) == word(b + i))
    i += 8;
  while (i < n && a[i] == b[i])
    ++i;
  return i;
}

// The end of the differing run that starts at i.
std::size_t skipDiffering(const char* a, const char* b, std::size_t i, std::size_t n) {
  std::size_t end = i;
  for (std::size_t equal = 0; i < n && equal < kGap; ++i) {
    equal = a[i] == b[i] ? equal + 1 : 0;
    if (!equal) end = i + 1;
  }
  return end;
}

// older XOR newer, both taken as long as the longer with zeros after their end, as pairs of
// counts (equal bytes to skip, differing bytes that follow) and the differing bytes.
void encodeXor(const std::string& older, const std::string& newer, std::string& code) {
  const std::size_t n = std::max(older.size(), newer.size());
  std::string paddedOlder, paddedNewer;
  const char* a = older.data();
  const char* b = newer.data();
  if (older.size() != newer.size()) {
    paddedOlder = older + std::string(n - older.size(), '\0');
    paddedNewer = newer + std::string(n - newer.size(), '\0');
    a = paddedOlder.data();
    b = paddedNewer.data();
  }
  code.clear();
  for (std::size_t i = 0;;) {
    const std::size_t start = skipEqual(a, b, i, n);
    if (start == n) return;
    const std::size_t end = skipDiffering(a, b, start, n);
    putCount(code, start - i);
    putCount(code, end - start);
    for (std::size_t k = start; k < end; ++k)
      code.push_back(static_cast<char>(a[k] ^ b[k]));
    i = end;
  }
}

// Turns the newer state into the older one; the state is already as long as the longer.
void applyXor(const std::string& code, std::string& state) {
  std::size_t at = 0;
  for (std::size_t position = 0; position < code.size();) {
    at += getCount(code, position);
    for (std::size_t count = getCount(code, position); count > 0; --count)
      state[at++] ^= code[position++];
  }
}

const std::string& formatOf(const Console& console) {
  return console.properties().get(Properties::Display_Format);
}

const std::string& md5Of(const Console& console) {
  return console.properties().get(Properties::Cartridge_MD5);
}

} // namespace

RewindBuffer::RewindBuffer(std::size_t capBytes, uInt32 interval)
    : myCapBytes(capBytes), myInterval(std::max<uInt32>(interval, 1)) {}

std::size_t RewindBuffer::bytes() const {
  return myOlderBytes + myNewest.capacity() + myCode.capacity() + myWriter.data().capacity();
}

std::size_t RewindBuffer::cost(const Delta& delta) {
  return sizeof(Delta) + delta.code.capacity() + kBlockOverhead;
}

void RewindBuffer::record(Console& console, const Event& event) {
  myHeldFrames = 0;
  myNewestShown = false;
  if (!myEnabled) return;
  if (myFormat != formatOf(console)) {
    clear();
    myFormat = formatOf(console);
  }
  if (!myNewest.empty() && myFramesSinceKept < myInterval) {
    ++myFramesSinceKept;
    return;
  }
  bool kept = false;
  try {
    kept = keep(console, event);
  } catch (const std::exception&) {
    kept = false;
  }
  if (!kept) return fail("the machine's state could not be kept");
  myFramesSinceKept = 1;
}

bool RewindBuffer::keep(Console& console, const Event& event) {
  myWriter.openBuffer();
  if (!console.system().saveState(md5Of(console), myWriter)) return false;
  for (int type = 0; type < Event::LastType; ++type)
    myWriter.putInt(event.get(Event::Type(type)));
  const std::string& fresh = myWriter.data();
  if (!myNewest.empty()) {
    encodeXor(myNewest, fresh, myCode);
    myOlder.push_back({myCode, myNewest.size()});
    myOlderBytes += cost(myOlder.back());
  }
  myNewest = fresh;
  while (bytes() > myCapBytes && !myOlder.empty())
    dropOldest();
  return true;
}

bool RewindBuffer::rewindFrame(Console& console, Event& event) {
  if (!myEnabled || myNewest.empty()) return false;
  if (myFormat != formatOf(console)) {
    clear();
    return false;
  }
  if (myHeldFrames++ % myInterval != 0) return false;
  if (myNewestShown) {
    if (myOlder.empty()) return false; // the oldest stays on the screen
    stepToOlder();
  }
  return show(console, event);
}

void RewindBuffer::stepToOlder() {
  const Delta& delta = myOlder.back();
  if (myNewest.size() < delta.length) myNewest.resize(delta.length, '\0');
  applyXor(delta.code, myNewest);
  myNewest.resize(delta.length);
  myOlderBytes -= cost(delta);
  myOlder.pop_back();
}

// The input of the state's frame is set for that frame only: the player's own comes back after.
bool RewindBuffer::show(Console& console, Event& event) {
  Int32 live[Event::LastType];
  bool shown = false;
  try {
    Deserializer in(myNewest);
    if (console.system().loadState(md5Of(console), in)) {
      for (int type = 0; type < Event::LastType; ++type) {
        live[type] = event.get(Event::Type(type));
        event.set(Event::Type(type), in.getInt());
      }
      shown = !in.failed();
      if (shown) console.mediaSource().update();
      for (int type = 0; type < Event::LastType; ++type)
        event.set(Event::Type(type), live[type]);
    }
  } catch (const std::exception&) {
    shown = false;
  }
  if (!shown) {
    fail("a kept state could not be loaded");
    return false;
  }
  myNewestShown = true;
  myFramesSinceKept = 1;
  return true;
}

void RewindBuffer::dropOldest() {
  myOlderBytes -= cost(myOlder.front());
  myOlder.pop_front();
}

void RewindBuffer::clear() {
  myNewest.clear();
  myOlder.clear();
  myOlderBytes = 0;
  myFormat.clear();
  myFramesSinceKept = 0;
  myHeldFrames = 0;
  myNewestShown = false;
}

void RewindBuffer::setEnabled(bool on) {
  if (on) myFailure.clear();
  if (!on) clear();
  myEnabled = on;
}

void RewindBuffer::fail(const std::string& reason) {
  clear();
  myEnabled = false;
  myFailure = reason;
  std::cerr << "ERROR: Rewinding is off: " << reason << "." << std::endl;
}
