#ifndef TIASOUND_HXX
#define TIASOUND_HXX

#include "bspf.hxx"

// The TIA's two sound channels as unsigned 8-bit PCM.
//   0x15 AUDC0, 0x16 AUDC1  control (4 bits): which registers the divider clocks and how
//   0x17 AUDF0, 0x18 AUDF1  frequency divider (5 bits): one pulse every AUDF + 1 sound clocks
//   0x19 AUDV0, 0x1A AUDV1  volume (4 bits)
// Each channel's pulses step a 4-bit and a 5-bit shift register; bit 3 of the 4-bit one is the
// channel's output. The sound clock is resampled to the output rate by a phase accumulator.
class TIASound {
public:
  TIASound(Int32 outputFrequency = 31400, Int32 tiaFrequency = 31400, uInt32 channels = 1);
  TIASound(const TIASound&) = delete;
  TIASound& operator=(const TIASound&) = delete;

  void reset();
  void set(uInt16 address, uInt8 value);
  uInt8 get(uInt16 address) const;

  // Rates outside 1 to kMaxRate are ignored, so the phase accumulator can neither stall nor
  // overflow.
  static constexpr Int32 kMaxRate = 1 << 30;
  void sampleRate(Int32 hz);
  void chipRate(Int32 hz);
  void channels(uInt32 number);
  void setClip(bool on);
  // Percent; values above 100 are ignored.
  void volume(uInt32 percent);

  // Writes samples frames into buffer: one byte each in mono, two (channel 0, 1) in stereo.
  void process(uInt8* buffer, uInt32 samples);

private:
  struct FreqDiv {
    uInt32 myDivideBy = 0;
    uInt32 myCounter = 0;
    // True on every (myDivideBy + 1)-th clock.
    bool clock() {
      if (++myCounter > myDivideBy) {
        myCounter = 0;
        return true;
      }
      return false;
    }
  };

  void pulse(int channel);

  uInt8 myAUDC[2];
  uInt8 myAUDF[2];
  uInt8 myAUDV[2];
  FreqDiv myFreqDiv[2];
  uInt8 myPoly4Pos[2];
  uInt8 myPoly5Pos[2];
  Int32 mySampleRate;
  Int32 myChipRate;
  uInt32 myChannels;
  Int32 myResampleCounter = 0;
  uInt32 myVolumePercent = 100;
  uInt8 myClipOn = 128;
};

#endif
