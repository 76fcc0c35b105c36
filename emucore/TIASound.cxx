#include "TIASound.hxx"

namespace {

constexpr Int32 kDefaultRate = 31400;

// What a divider pulse does, by AUDC. Gated modes first step the 5-bit register and then step
// the 4-bit one only when the gate is open.
enum class Gate : uInt8 { Always, Div31, Poly5 };
enum class Step : uInt8 { Ones, Poly4, Div2, Div6, Poly9, Poly5Bit5, Poly5Bit4 };

struct Mode {
  bool stepsPoly5;
  Gate gate;
  Step step;
};

constexpr Mode kModes[16] = {
    {false, Gate::Always, Step::Ones},     // 0: set to 1
    {false, Gate::Always, Step::Poly4},    // 1: 4-bit poly
    {true, Gate::Div31, Step::Poly4},      // 2: div 31 -> 4-bit poly
    {true, Gate::Poly5, Step::Poly4},      // 3: 5-bit poly -> 4-bit poly
    {false, Gate::Always, Step::Div2},     // 4: div 2
    {false, Gate::Always, Step::Div2},     // 5: div 2
    {true, Gate::Div31, Step::Div2},       // 6: div 31 -> div 2
    {true, Gate::Poly5, Step::Div2},       // 7: 5-bit poly -> div 2
    {false, Gate::Always, Step::Poly9},    // 8: 9-bit poly
    {true, Gate::Always, Step::Poly5Bit5}, // 9: 5-bit poly
    {true, Gate::Div31, Step::Poly5Bit4},  // 10: div 31
    {false, Gate::Always, Step::Ones},     // 11: set to 1
    {false, Gate::Always, Step::Div6},     // 12: div 6
    {false, Gate::Always, Step::Div6},     // 13: div 6
    {true, Gate::Div31, Step::Div6},       // 14: div 31 -> div 6
    {true, Gate::Poly5, Step::Div6},       // 15: 5-bit poly -> div 6
};

// A shift register that has lost all its ones restarts at 1 instead of staying silent.
uInt8 stepPoly4(uInt8 p4) {
  if ((p4 & 0x0F) == 0) return 1;
  return static_cast<uInt8>((p4 << 1) | (((p4 >> 3) ^ (p4 >> 2)) & 1));
}

uInt8 stepPoly5(uInt8 p5) {
  if ((p5 & 0x1F) == 0) return 1;
  return static_cast<uInt8>((p5 << 1) | (((p5 >> 4) ^ (p5 >> 2)) & 1));
}

uInt8 stepDiv2(uInt8 p4) {
  return static_cast<uInt8>((p4 << 1) | ((p4 & 1) ^ 1));
}

// The low three bits cycle 001 101 100 110 010 011: three pulses high, three low.
uInt8 stepDiv6(uInt8 p4) {
  const uInt8 in = ((p4 & 4) == 0 && (p4 & 7) != 0) ? 1 : 0;
  return static_cast<uInt8>((static_cast<uInt8>(~p4) << 1) | in);
}

// The two registers joined: the 5-bit one's bit 4 feeds back with the 4-bit one's bit 3, and
// the bit shifted out of the 5-bit part enters the 4-bit part.
void stepPoly9(uInt8& p4, uInt8& p5) {
  if ((p5 & 0x1F) == 0 && (p4 & 0x0F) == 0)
    p5 = 1;
  else
    p5 = static_cast<uInt8>((p5 << 1) | (((p5 >> 4) ^ (p4 >> 3)) & 1));
  p4 = static_cast<uInt8>((p4 << 1) | ((p5 >> 5) & 1));
}

bool gateOpen(Gate gate, uInt8 p5) {
  switch (gate) {
  case Gate::Div31:
    return (p5 & 0x0F) == 8;
  case Gate::Poly5:
    return (p5 & 0x10) != 0;
  case Gate::Always:
    break;
  }
  return true;
}

void applyStep(Step step, uInt8& p4, uInt8& p5) {
  switch (step) {
  case Step::Ones:
    p4 = static_cast<uInt8>((p4 << 1) | 1);
    break;
  case Step::Poly4:
    p4 = stepPoly4(p4);
    break;
  case Step::Div2:
    p4 = stepDiv2(p4);
    break;
  case Step::Div6:
    p4 = stepDiv6(p4);
    break;
  case Step::Poly9:
    stepPoly9(p4, p5);
    break;
  case Step::Poly5Bit5:
    p4 = static_cast<uInt8>((p4 << 1) | ((p5 >> 5) & 1));
    break;
  case Step::Poly5Bit4:
    p4 = static_cast<uInt8>((p4 << 1) | ((p5 >> 4) & 1));
    break;
  }
}

bool validRate(Int32 hz) {
  return hz >= 1 && hz <= TIASound::kMaxRate;
}

} // namespace

TIASound::TIASound(Int32 outputFrequency, Int32 tiaFrequency, uInt32 channelCount)
    : mySampleRate(kDefaultRate), myChipRate(kDefaultRate), myChannels(1) {
  sampleRate(outputFrequency);
  chipRate(tiaFrequency);
  channels(channelCount);
  reset();
}

void TIASound::reset() {
  for (int channel = 0; channel < 2; ++channel) {
    myAUDC[channel] = 0;
    myAUDF[channel] = 0;
    myAUDV[channel] = 0;
    myPoly4Pos[channel] = 1;
    myPoly5Pos[channel] = 1;
    myFreqDiv[channel].myDivideBy = 0;
  }
  myResampleCounter = 0;
}

void TIASound::set(uInt16 address, uInt8 value) {
  switch (address) {
  case 0x15:
  case 0x16:
    myAUDC[address - 0x15] = value & 0x0F;
    break;
  case 0x17:
  case 0x18:
    myAUDF[address - 0x17] = value & 0x1F;
    myFreqDiv[address - 0x17].myDivideBy = value & 0x1F;
    break;
  case 0x19:
  case 0x1A:
    myAUDV[address - 0x19] = value & 0x0F;
    break;
  default:
    break;
  }
}

uInt8 TIASound::get(uInt16 address) const {
  switch (address) {
  case 0x15:
  case 0x16:
    return myAUDC[address - 0x15];
  case 0x17:
  case 0x18:
    return myAUDF[address - 0x17];
  case 0x19:
  case 0x1A:
    return myAUDV[address - 0x19];
  default:
    return 0;
  }
}

void TIASound::sampleRate(Int32 hz) {
  if (validRate(hz)) mySampleRate = hz;
}

void TIASound::chipRate(Int32 hz) {
  if (validRate(hz)) myChipRate = hz;
}

void TIASound::channels(uInt32 number) {
  myChannels = number == 2 ? 2 : 1;
}

void TIASound::setClip(bool on) {
  myClipOn = on ? 128 : 0;
}

void TIASound::volume(uInt32 percent) {
  if (percent <= 100) myVolumePercent = percent;
}

void TIASound::pulse(int channel) {
  const Mode& mode = kModes[myAUDC[channel]];
  uInt8& p4 = myPoly4Pos[channel];
  uInt8& p5 = myPoly5Pos[channel];
  if (mode.stepsPoly5) p5 = stepPoly5(p5);
  if (gateOpen(mode.gate, p5)) applyStep(mode.step, p4, p5);
}

void TIASound::process(uInt8* buffer, uInt32 samples) {
  const uInt8 level0 = static_cast<uInt8>(myAUDV[0] * 4 * myVolumePercent / 100);
  const uInt8 level1 = static_cast<uInt8>(myAUDV[1] * 4 * myVolumePercent / 100);
  // A call may end between the frames of one sound clock (when upsampling); the next call
  // writes those first, so the divider is clocked only once the counter is below the chip
  // rate and the counter stays under the chip rate plus the sample rate.
  while (samples > 0) {
    while (myResampleCounter >= myChipRate) {
      const uInt8 term0 = (myPoly4Pos[0] & 8) ? level0 : 0;
      const uInt8 term1 = (myPoly4Pos[1] & 8) ? level1 : 0;
      if (myChannels == 2) {
        *buffer++ = static_cast<uInt8>(term0 + myClipOn);
        *buffer++ = static_cast<uInt8>(term1 + myClipOn);
      } else {
        *buffer++ = static_cast<uInt8>(term0 + term1 + myClipOn);
      }
      myResampleCounter -= myChipRate;
      if (--samples == 0) return;
    }
    for (int channel = 0; channel < 2; ++channel)
      if (myFreqDiv[channel].clock()) pulse(channel);
    myResampleCounter += mySampleRate;
  }
}
