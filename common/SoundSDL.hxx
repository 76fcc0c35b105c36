#ifndef SOUNDSDL_HXX
#define SOUNDSDL_HXX

#include <SDL.h>
#include <memory>

#include "Sound.hxx"
#include "TIASound.hxx"

class OSystem;

// Sound output over SDL audio. The emulation thread queues every TIA audio register write with
// the time since the previous one; the audio callback replays them into the synthesiser at the
// matching sample of the fragment it generates. Every access from the emulation thread to the
// queue, the synthesiser or myLastWriteCycle holds the SDL audio lock.
class SoundSDL : public Sound {
public:
  // The CPU clock, for every display format.
  static constexpr double kCpuClockHz = 1193191.66666667;

  struct RegWrite {
    uInt16 addr;
    uInt8 value;
    double delta; // seconds since the previous write, scaled for the frame rate
  };

  // A ring buffer of writes that doubles when full and never shrinks.
  class RegWriteQueue {
  public:
    explicit RegWriteQueue(uInt32 capacity = 512);
    RegWriteQueue(const RegWriteQueue&) = delete;
    RegWriteQueue& operator=(const RegWriteQueue&) = delete;

    void clear();
    void enqueue(const RegWrite& write);
    void dequeue();
    RegWrite& front();
    double duration() const;
    // The value of the newest queued write to addr, or fallback when none is queued.
    uInt8 latest(uInt16 addr, uInt8 fallback) const;
    uInt32 size() const { return mySize; }
    uInt32 capacity() const { return myCapacity; }

  private:
    void grow();

    uInt32 myCapacity;
    std::unique_ptr<RegWrite[]> myBuffer;
    uInt32 mySize = 0;
    uInt32 myHead = 0;
    uInt32 myTail = 0;
  };

  explicit SoundSDL(OSystem& osystem);
  ~SoundSDL() override;

  void setEnabled(bool enabled) override;
  void adjustCycles(Int32 amount) override;
  void selectChannels(uInt32 channels) override;
  void setFrameRate(uInt32 frameRate) override;
  void initialize() override;
  void close() override;
  bool isInitialized() const override { return myOpened; }
  void mute(bool state) override;
  void reset() override;
  void set(uInt16 addr, uInt8 value, Int32 cycle) override;
  void setVolume(Int32 percent) override;
  void stepVolume(Int8 direction) override;
  bool load(Deserializer& in) override;
  bool save(Serializer& out) override;

  // Opens without an audio device, for runs that generate the sound themselves: the queue and
  // the synthesiser are set up as initialize() does for a device granting this format, and
  // fillFragment then produces exactly what the callback would, from emulated time alone.
  void openHeadless(int frequency, uInt16 fragmentSamples, uInt8 channels);
  // One fragment of len bytes (len / channels sample frames) from the queued writes.
  void fillFragment(uInt8* buffer, uInt32 len);

  // The audio callback's work, on SDL's audio thread with the audio lock held: one fragment
  // mixed at the handheld's volume, or silence while the front end has sound off or the output
  // is muted (paused, or going back).
  void mix(Uint8* stream, int len);

  int outputFrequency() const { return myHardwareSpec.freq; }
  uInt8 outputChannels() const { return myHardwareSpec.channels; }
  uInt32 queuedWrites() const;
  Int32 lastWriteCycle() const;

private:
  static void callback(void* user, Uint8* stream, int len);
  void configure(const SDL_AudioSpec& obtained);
  void showInfo() const;
  void processFrames(uInt8* buffer, double from, double to);

  OSystem& myOSystem;
  TIASound mySynth;
  bool mySoundOn;
  bool myOpened = false;
  bool myHeadless = false;
  Int32 myLastWriteCycle = 0;
  uInt32 myFrameRate = 60;
  uInt32 myNumChannels = 1;
  double myFragmentShift = 0.0;
  bool myMuted = false;
  uInt32 myVolume = 100;
  SDL_AudioSpec myHardwareSpec = {};
  RegWriteQueue myWriteQueue;
  // One whole fragment of the obtained format.
  std::unique_ptr<uInt8[]> myMixBuffer;
  uInt32 myMixBufferSize = 0;
};

#endif
