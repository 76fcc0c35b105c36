/*
 * Turns timed register writes into audio fragments. set() stamps a write with its delay in
 * seconds, and the callback, through mix() and fillFragment(), spends those delays against the
 * fragment's length, generating samples up to each write before applying it. A real device and a
 * headless run both pass through configure(), which sizes the mixing buffer and tunes the
 * synthesiser to the obtained format. The flag it sets, myOpened, decides whether set() queues a
 * write or applies it directly, and whether muting, resetting and volume changes have an effect.
 */
#include "SoundSDL.hxx"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

#include "Assert.hxx"
#include "Deserializer.hxx"
#include "FrameBuffer.hxx"
#include "OSystem.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"

namespace {

// TIA audio registers in the order of the saved state.
constexpr uInt16 kStateRegisters[6] = {0x15, 0x16, 0x17, 0x18, 0x19, 0x1A};
constexpr int kOutputFrequency = 44100;
constexpr float kMaxFragmentSeconds = 0.25f;

// Holds the SDL audio lock for a scope, so early returns release it too. Copying is deleted
// because a copy would unlock a second time.
class AudioLock {
public:
  AudioLock() { SDL_LockAudio(); }
  ~AudioLock() { SDL_UnlockAudio(); }
  AudioLock(const AudioLock&) = delete;
  AudioLock& operator=(const AudioLock&) = delete;
};

} // namespace

// The capacity must be at least 1: indices are taken modulo it, and doubling zero would gain no
// room.
SoundSDL::RegWriteQueue::RegWriteQueue(uInt32 capacity)
    : myCapacity(capacity), myBuffer(new RegWrite[capacity]) {}

void SoundSDL::RegWriteQueue::clear() {
  myHead = myTail = mySize = 0;
}

// Unrolls the ring so the oldest write lands in slot 0. With capacity 4 and head 3, slots 3, 0, 1,
// 2 move to 0 to 3, the tail becomes 4 and the capacity 8.
void SoundSDL::RegWriteQueue::grow() {
  std::unique_ptr<RegWrite[]> buffer(new RegWrite[2 * myCapacity]);
  for (uInt32 i = 0; i < mySize; ++i)
    buffer[i] = myBuffer[(myHead + i) % myCapacity];
  myBuffer = std::move(buffer);
  myCapacity *= 2;
  myHead = 0;
  myTail = mySize;
}

void SoundSDL::RegWriteQueue::enqueue(const RegWrite& write) {
  // Must precede the store: in a full ring the tail has come round to the head, so writing first
  // would overwrite the oldest entry.
  if (mySize == myCapacity) grow();
  myBuffer[myTail] = write;
  myTail = (myTail + 1) % myCapacity;
  ++mySize;
}

void SoundSDL::RegWriteQueue::dequeue() {
  if (mySize == 0) return;
  myHead = (myHead + 1) % myCapacity;
  --mySize;
}

// Returns a reference so that fillFragment() can shorten the write's delta in place. It must not
// be used after the write is dequeued or the buffer grows.
SoundSDL::RegWrite& SoundSDL::RegWriteQueue::front() {
  require(mySize != 0, "common/SoundSDL", "SoundSDL::RegWriteQueue::front", "mySize != 0");
  return myBuffer[myHead];
}

uInt8 SoundSDL::RegWriteQueue::latest(uInt16 addr, uInt8 fallback) const {
  // Newest to oldest; testing before the decrement lets the unsigned index reach 0 and skips an
  // empty queue.
  for (uInt32 i = mySize; i-- > 0;) {
    const RegWrite& write = myBuffer[(myHead + i) % myCapacity];
    if (write.addr == addr) return write.value;
  }
  return fallback;
}

double SoundSDL::RegWriteQueue::duration() const {
  double seconds = 0.0;
  for (uInt32 i = 0; i < mySize; ++i)
    seconds += myBuffer[(myHead + i) % myCapacity].delta;
  return seconds;
}

SoundSDL::SoundSDL(OSystem& osystem)
    : myOSystem(osystem), mySynth(31400, 31400, 1), mySoundOn(osystem.settings().getBool("sound")) {
}

// The device holds a pointer to this object, so it has to be closed before the members its
// callback uses are destroyed.
SoundSDL::~SoundSDL() {
  close();
}

// Only records the choice; the device is opened or closed by the next initialize().
void SoundSDL::setEnabled(bool enabled) {
  mySoundOn = enabled;
  myOSystem.settings().setBool("sound", enabled);
}

// A stamp that would leave the cycle range stops at its end: it is then so far from any
// write that the write is overdue either way.
void SoundSDL::adjustCycles(Int32 amount) {
  AudioLock lock;
  // Summed in 64 bits, since two Int32 values can overflow before the clamp sees them.
  const std::int64_t moved = std::int64_t(myLastWriteCycle) + amount;
  myLastWriteCycle = static_cast<Int32>(std::clamp<std::int64_t>(
      moved, std::numeric_limits<Int32>::min(), std::numeric_limits<Int32>::max()));
}

// An open device keeps its channel count; the new one is requested when a device is next opened.
void SoundSDL::selectChannels(uInt32 channels) {
  if (channels != 1 && channels != 2) return;
  myNumChannels = channels;
  myOSystem.settings().setInt("channels", static_cast<Int32>(channels));
}

void SoundSDL::setFrameRate(uInt32 frameRate) {
  AudioLock lock;
  myFrameRate = frameRate;
  myLastWriteCycle = 0;
}

void SoundSDL::initialize() {
  if (!mySoundOn) {
    close();
    if (myOSystem.settings().getBool("showinfo"))
      std::cout << "Sound disabled." << std::endl << std::endl;
    return;
  }
  {
    AudioLock lock;
    myWriteQueue.clear();
    mySynth.reset();
  }
  // With the audio subsystem already running, a restart needs only the cleared queue and
  // synthesiser above.
  if (SDL_WasInit(SDL_INIT_AUDIO)) return;

  myLastWriteCycle = 0;
  myOpened = false;
  myMuted = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    std::cerr << "WARNING: Couldn't initialize SDL audio system! " << std::endl
              << "         " << SDL_GetError() << std::endl;
    return;
  }
  SDL_AudioSpec desired = {};
  desired.freq = kOutputFrequency;
  desired.format = AUDIO_U8;
  desired.channels = static_cast<Uint8>(myNumChannels);
  desired.samples = static_cast<Uint16>(myOSystem.settings().getInt("fragsize"));
  // SDL takes a plain function pointer, so userdata carries the object to the static callback.
  desired.callback = callback;
  desired.userdata = this;
  SDL_AudioSpec obtained = {};
  if (SDL_OpenAudio(&desired, &obtained) < 0) {
    std::cerr << "WARNING: Couldn't open SDL audio system! " << std::endl
              << "         " << SDL_GetError() << std::endl;
    return;
  }
  // The frequency test comes first to protect the division. At 44100 Hz, 8192 samples last 0.19 s
  // and pass, while 16384 last 0.37 s and are refused.
  if (obtained.freq <= 0 ||
      static_cast<float>(obtained.samples) / static_cast<float>(obtained.freq) >=
          kMaxFragmentSeconds) {
    std::cerr << "WARNING: Sound device doesn't support realtime audio! Make "
              << "sure a sound" << std::endl
              << "         server isn't running.  Audio is disabled." << std::endl;
    // Closed directly, because close() does nothing until configure() has set myOpened.
    SDL_CloseAudio();
    return;
  }
  configure(obtained);
  showInfo();
  SDL_Delay(1000);
  // SDL opens a device paused, so the callback starts only now, when its mixing buffer exists.
  SDL_PauseAudio(0);
}

void SoundSDL::openHeadless(int frequency, uInt16 fragmentSamples, uInt8 channels) {
  close();
  SDL_AudioSpec headless = {};
  headless.freq = frequency;
  headless.format = AUDIO_U8;
  headless.channels = channels == 2 ? 2 : 1;
  headless.samples = fragmentSamples;
  headless.silence = 0x80;
  headless.size = static_cast<Uint32>(fragmentSamples) * headless.channels;
  myWriteQueue.clear();
  mySynth.reset();
  myLastWriteCycle = 0;
  // Set after close(), which clears it; it later keeps close() from closing an SDL device that was
  // never opened.
  myHeadless = true;
  configure(headless);
}

// The device (or its stand-in) is open with the obtained format.
void SoundSDL::configure(const SDL_AudioSpec& obtained) {
  {
    AudioLock lock;
    myHardwareSpec = obtained;
    // At least 1, or the loop in mix() would never advance.
    myMixBufferSize =
        std::max<uInt32>(1, static_cast<uInt32>(obtained.samples) * obtained.channels);
    myMixBuffer.reset(new uInt8[myMixBufferSize]);
    myOpened = true;
    myMuted = false;
    // The base-2 logarithm of the fragment length, 9 for 512 samples; fillFragment() divides it by
    // the frame rate to get its latency limit.
    myFragmentShift = std::log(static_cast<double>(obtained.samples)) / std::log(2.0);
    mySynth.sampleRate(obtained.freq);
    mySynth.chipRate(myOSystem.settings().getInt("tiafreq"));
    mySynth.channels(obtained.channels);
    mySynth.setClip(myOSystem.settings().getBool("clipvol"));
  }
  // Has to follow the setting of myOpened, as setVolume() ignores calls while closed.
  setVolume(myOSystem.settings().getInt("volume"));
}

void SoundSDL::showInfo() const {
  const Settings& settings = myOSystem.settings();
  if (!settings.getBool("showinfo")) return;
  std::cout << "Sound enabled:" << std::endl
            << "  Volume     : " << myVolume << std::endl
            << "  Frag size  : " << settings.getInt("fragsize") << std::endl
            << "  Frequency  : " << myHardwareSpec.freq << std::endl
            << "  TIA Freq.  : " << settings.getInt("tiafreq") << std::endl
            << "  Channels   : " << myNumChannels << std::endl
            << "  Clip volume: " << (settings.getBool("clipvol") ? 1 : 0) << std::endl
            << std::endl;
}

void SoundSDL::close() {
  if (!myOpened) return;
  if (!myHeadless) SDL_CloseAudio();
  myOpened = false;
  myHeadless = false;
}

void SoundSDL::mute(bool state) {
  // Repeating the current state returns early, so it does not discard queued writes.
  if (!myOpened || state == myMuted) return;
  AudioLock lock;
  myMuted = state;
  myWriteQueue.clear();
}

void SoundSDL::reset() {
  if (!myOpened) return;
  AudioLock lock;
  myLastWriteCycle = 0;
  myMuted = false;
  myWriteQueue.clear();
}

// Nothing consumes the queue while the device is closed, so such writes go straight to the
// synthesiser, which then still holds the registers as the program set them.
void SoundSDL::set(uInt16 addr, uInt8 value, Int32 cycle) {
  AudioLock lock;
  double delta = (static_cast<double>(cycle) - myLastWriteCycle) / kCpuClockHz;
  const uInt32 hostRate = myOSystem.frameRate();
  // Stretches or shrinks the delay to the host's pace: at frame rate 60 and host rate 30, 1/60 s
  // becomes 1/30 s. A host rate of zero leaves it unscaled.
  if (hostRate != 0) delta *= static_cast<double>(myFrameRate) / hostRate;
  if (myOpened)
    myWriteQueue.enqueue({addr, value, delta});
  else
    mySynth.set(addr, value);
  myLastWriteCycle = cycle;
}

void SoundSDL::setVolume(Int32 percent) {
  if (!myOpened || percent < 0 || percent > 100) return;
  myOSystem.settings().setInt("volume", percent);
  AudioLock lock;
  myVolume = static_cast<uInt32>(percent);
  mySynth.volume(myVolume);
}

void SoundSDL::stepVolume(Int8 direction) {
  Int32 percent = static_cast<Int32>(myVolume) + (direction < 0 ? -2 : direction > 0 ? 2 : 0);
  // A step past either end is dropped, not clamped: 99 stays 99 because 101 is out of range.
  if (direction == 0 || percent < 0 || percent > 100) return;
  setVolume(percent);
  if (myOSystem.hasFrameBuffer())
    myOSystem.frameBuffer().displayMessage("Volume set to " + std::to_string(percent));
}

// The registers as the program last set them, open or closed: a write still queued for the
// audio side counts already.
bool SoundSDL::save(Serializer& out) {
  out.putString("TIASound");
  AudioLock lock;
  for (uInt16 address : kStateRegisters)
    out.putInt(myWriteQueue.latest(address, mySynth.get(address)));
  out.putInt(myLastWriteCycle);
  return true;
}

bool SoundSDL::load(Deserializer& in) {
  if (in.getString() != "TIASound") return false;
  uInt8 registers[6];
  for (uInt8& value : registers)
    value = static_cast<uInt8>(in.getInt());
  Int32 lastWriteCycle = in.getInt();
  // Everything is read before any state changes, so a failed load leaves the sound as it was.
  if (in.failed()) {
    std::cerr << "Unknown error in load state for TIASound" << std::endl;
    return false;
  }
  AudioLock lock;
  myLastWriteCycle = lastWriteCycle;
  // Writes queued before the load would otherwise replay over the restored registers.
  myWriteQueue.clear();
  for (int i = 0; i < 6; ++i)
    mySynth.set(kStateRegisters[i], registers[i]);
  return true;
}

uInt32 SoundSDL::queuedWrites() const {
  AudioLock lock;
  return myWriteQueue.size();
}

Int32 SoundSDL::lastWriteCycle() const {
  AudioLock lock;
  return myLastWriteCycle;
}

// Sample frames from position from to position to, both truncated.
void SoundSDL::processFrames(uInt8* buffer, double from, double to) {
  // Truncating both ends alike makes successive spans meet without gap or overlap: 0 to 10.7 gives
  // frames 0 to 9, and 10.7 to 20.2 gives 10 to 19.
  const uInt32 first = static_cast<uInt32>(from), last = static_cast<uInt32>(to);
  if (last > first) mySynth.process(buffer + first * myHardwareSpec.channels, last - first);
}

void SoundSDL::fillFragment(uInt8* buffer, uInt32 len) {
  if (!myOpened) return;
  const double n = len / myHardwareSpec.channels;
  const double frequency = myHardwareSpec.freq;

  // When playback lags, apply the oldest writes at once to bound the latency.
  if (myWriteQueue.duration() > myFragmentShift / myFrameRate) {
    // For 512-sample fragments at frame rate 60, more than 9/60 s (0.15 s) queued starts this, and
    // it stops once 8/60 s (0.133 s) has been removed. The writes are applied in order, without
    // samples between them.
    double removed = 0.0;
    while (removed < (myFragmentShift - 1) / myFrameRate && myWriteQueue.size() != 0) {
      RegWrite& write = myWriteQueue.front();
      removed += write.delta;
      mySynth.set(write.addr, write.value);
      myWriteQueue.dequeue();
    }
  }

  double position = 0.0, remaining = n;
  while (remaining > 0.0) {
    if (myWriteQueue.size() == 0) {
      processFrames(buffer, position, n);
      // The current registers hold to the fragment's end, and the next write is timed from cycle
      // 0.
      myLastWriteCycle = 0;
      return;
    }
    RegWrite& write = myWriteQueue.front();
    const double duration = remaining / frequency;
    if (write.delta > duration) {
      processFrames(buffer, position, n);
      // The write falls beyond this fragment, so it stays queued with the elapsed time deducted:
      // 20 ms less a fragment of 11.6 ms leaves 8.4 ms.
      write.delta -= duration;
      return;
    }
    // A delay of zero, or a negative one from a stamp earlier than the last, takes effect at once
    // without samples.
    if (write.delta > 0.0) {
      const double samples = frequency * write.delta;
      processFrames(buffer, position, std::min(n, position + samples));
      position += samples;
      remaining -= samples;
    }
    mySynth.set(write.addr, write.value);
    myWriteQueue.dequeue();
  }
}

void SoundSDL::callback(void* user, Uint8* stream, int len) {
  static_cast<SoundSDL*>(user)->mix(stream, len);
}

// Runs on SDL's audio thread with the audio lock held. A stream longer than the mixing
// buffer is generated in pieces.
void SoundSDL::mix(Uint8* stream, int len) {
  while (len > 0) {
    const int piece = std::min<int>(len, static_cast<int>(myMixBufferSize));
    // Runs even when the result will be silenced, so the queue keeps draining and the registers
    // stay current.
    fillFragment(myMixBuffer.get(), static_cast<uInt32>(piece));
    if (run_options.atari_snd_enable.load(std::memory_order_relaxed) && !myMuted)
      SDL_MixAudio(stream, myMixBuffer.get(), static_cast<Uint32>(piece),
                   hw_get_volume() * 8960 / 10000);
    else
      std::memset(stream, myHardwareSpec.silence, static_cast<size_t>(piece));
    stream += piece;
    len -= piece;
  }
}
