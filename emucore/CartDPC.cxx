#include "CartDPC.hxx"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

#include "Assert.hxx"
#include "Serializer.hxx"
#include "System.hxx"

namespace {
constexpr uInt16 kHotSpotBank0 = 0x0FF8;
constexpr uInt16 kHotSpotBank1 = 0x0FF9;
constexpr uInt16 kFirstDirect = 0x1080;
constexpr uInt16 kWriteRegisters = 0x0040;
constexpr uInt16 kProgramArea = 0x0080;
constexpr uInt32 kFractionScale = 100000000;

// The music fetchers step with the cartridge's own RC oscillator, about 20 kHz on every console
// (taken as 20000 Hz), not with the CPU's 1193182 Hz: one step per 59.66 CPU cycles.
constexpr uInt64 kMusicClockHz = 20000;
constexpr uInt64 kCpuClockHz = 1193182;

// Within 256 steps a music counter has come down to 0 and been reloaded from its top, from
// which its count and flag repeat every top + 1 steps.
constexpr uInt64 kMusicSettled = 256;

// Output level of the three music channels, indexed by their flags (fetcher 5 is bit 0).
constexpr uInt8 kAmplitudes[8] = {0, 4, 5, 9, 6, 10, 11, 15};

} // namespace

bool CartridgeDPC::acceptsSize(uInt32 size) {
  if (size >= kMinImageSize && size <= kMaxImageSize) return true;
  std::cerr << std::dec << "ERROR: A DPC cartridge image must hold " << kMinImageSize << " to "
            << kMaxImageSize << " bytes, not " << size << " ..." << std::endl;
  return false;
}

CartridgeDPC::CartridgeDPC(const uInt8* image, uInt32 size) {
  copyImage(myImageBuffer, kMaxImageSize, image, size);
  std::memcpy(myProgramRom, myImageBuffer, kProgramSize);
  std::memcpy(myDisplayRom, myImageBuffer + kProgramSize, kDisplaySize);
}

void CartridgeDPC::reset() {
  myLastMusicCycle = mySystem->cycles();
  myClockFraction = 0.0;
  selectBank(1);
}

void CartridgeDPC::onCyclesReset() {
  myLastMusicCycle -= mySystem->cycles();
}

void CartridgeDPC::install(System& system) {
  mySystem = &system;
  require(onPageBoundary(kFirstDirect) && onPageBoundary(0x1100), "emucore/CartDPC",
          "CartridgeDPC::install(System&)", "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)");
  mapPages(0x1000, kFirstDirect, nullptr, nullptr);
  mapPages(pageOf(0x1FF8), 0x2000, nullptr, nullptr);
  selectBank(1);
}

void CartridgeDPC::selectBank(uInt16 bank) {
  myBank = bank & 1;
  mapPages(kFirstDirect, pageOf(0x1FF8), myProgramRom + myBank * 4096 + (kFirstDirect & 0xFFF),
           nullptr);
}

// One step of the chip's random-number clock.
void CartridgeDPC::clockRandom() {
  const uInt32 r = myRandomReg;
  myRandomReg = static_cast<uInt8>(((1u << (r % 16)) & 0x69) | (r << 1));
}

bool CartridgeDPC::inMusicMode(int fetcher) const {
  return fetcher >= kFirstMusicFetcher && myMusicEnabled[fetcher - kFirstMusicFetcher];
}

// A fetcher's flag rises when its count's low byte meets the top register and falls at the
// bottom register.
void CartridgeDPC::updateFlag(int fetcher) {
  const uInt8 low = myFetchCounters[fetcher] & 0xFF;
  if (low == myTopRegs[fetcher])
    myFetchFlags[fetcher] = 0xFF;
  else if (low == myBottomRegs[fetcher])
    myFetchFlags[fetcher] = 0x00;
}

// The oscillator's steps since the chip was last seen; the part of a step not yet due is kept
// in myClockFraction, held exactly as a count of CPU-clock parts.
void CartridgeDPC::clockMusic() {
  const uInt32 now = mySystem->cycles();
  const uInt64 elapsed = now - myLastMusicCycle;
  myLastMusicCycle = now;
  const uInt64 pending = static_cast<uInt64>(std::llround(myClockFraction * kCpuClockHz));
  const uInt64 parts = pending + elapsed * kMusicClockHz;
  myClockFraction = static_cast<double>(parts % kCpuClockHz) / kCpuClockHz;
  for (int channel = 0; channel < kMusicFetchers; ++channel)
    if (myMusicEnabled[channel]) stepMusic(kFirstMusicFetcher + channel, parts / kCpuClockHz);
}

// A music counter's low byte counts down and is reloaded from the top register after 0; its
// high bits stay.
void CartridgeDPC::stepMusic(int fetcher, uInt64 steps) {
  if (steps > kMusicSettled)
    steps = kMusicSettled + (steps - kMusicSettled) % (myTopRegs[fetcher] + 1u);
  for (uInt64 n = 0; n < steps; ++n) {
    const uInt8 low = myFetchCounters[fetcher] & 0xFF;
    const uInt8 next = low == 0 ? myTopRegs[fetcher] : static_cast<uInt8>(low - 1);
    myFetchCounters[fetcher] = static_cast<uInt16>((myFetchCounters[fetcher] & 0x0700) | next);
    updateFlag(fetcher);
  }
}

uInt8 CartridgeDPC::musicAmplitude() {
  int index = 0;
  for (int channel = 0; channel < kMusicFetchers; ++channel)
    if (myMusicEnabled[channel] && myFetchFlags[kFirstMusicFetcher + channel] != 0)
      index |= 1 << channel;
  return kAmplitudes[index];
}

uInt8 CartridgeDPC::peek(uInt16 address) {
  const uInt16 index = address & 0x0FFF;
  if (index >= kWriteRegisters) {
    if (index == kHotSpotBank0) selectBank(0);
    if (index == kHotSpotBank1) selectBank(1);
    return myProgramRom[myBank * 4096 + index];
  }

  clockMusic();
  const int i = address & 7;
  const int function = (index >> 3) & 7;
  updateFlag(i);

  uInt8 result = 0;
  switch (function) {
  case 0:
    if (i < 4) {
      clockRandom();
      result = myRandomReg;
    } else {
      result = musicAmplitude();
    }
    break;
  case 1:
    result = myDisplayRom[2047 - myFetchCounters[i]];
    break;
  case 2:
    result = myDisplayRom[2047 - myFetchCounters[i]] & myFetchFlags[i];
    break;
  case 7:
    result = myFetchFlags[i];
    break;
  default:
    break;
  }

  if (!inMusicMode(i)) myFetchCounters[i] = (myFetchCounters[i] - 1) & 0x07FF;
  return result;
}

void CartridgeDPC::poke(uInt16 address, uInt8 value) {
  const uInt16 index = address & 0x0FFF;
  clockRandom();

  if (index >= kWriteRegisters && index < kProgramArea) {
    clockMusic();
    const int i = address & 7;
    switch ((index >> 3) & 7) {
    case 0:
      myTopRegs[i] = value;
      myFetchFlags[i] = 0x00;
      break;
    case 1:
      myBottomRegs[i] = value;
      break;
    case 2: {
      const uInt8 low = inMusicMode(i) ? myTopRegs[i] : value;
      myFetchCounters[i] = (myFetchCounters[i] & 0x0700) | low;
      break;
    }
    case 3:
      myFetchCounters[i] = static_cast<uInt16>(((value & 7) << 8) | (myFetchCounters[i] & 0xFF));
      if (i >= kFirstMusicFetcher) myMusicEnabled[i - kFirstMusicFetcher] = value & 0x10;
      break;
    case 6:
      myRandomReg = 1;
      break;
    default:
      break;
    }
  } else if (index == kHotSpotBank0) {
    selectBank(0);
  } else if (index == kHotSpotBank1) {
    selectBank(1);
  }
}

bool CartridgeDPC::patchRom(uInt16 address, uInt8 value) {
  myProgramRom[myBank * 4096 + (address & 0x0FFF)] = value;
  return true;
}

uInt8* CartridgeDPC::romImage(int& size) {
  std::memcpy(myImageBuffer, myProgramRom, kProgramSize);
  std::memcpy(myImageBuffer + kProgramSize, myDisplayRom, kDisplaySize);
  size = kMaxImageSize;
  return myImageBuffer;
}

void CartridgeDPC::savePiece(Serializer& out) {
  out.putInt(myBank);
  putBytes(out, myTopRegs, kFetchers);
  putBytes(out, myBottomRegs, kFetchers);
  out.putInt(kFetchers);
  for (const uInt16 counter : myFetchCounters)
    out.putInt(counter);
  putBytes(out, myFetchFlags, kFetchers);
  out.putInt(kMusicFetchers);
  for (const bool enabled : myMusicEnabled)
    out.putBool(enabled);
  out.putInt(myRandomReg);
  out.putInt(static_cast<Int32>(myLastMusicCycle));
  out.putInt(static_cast<Int32>(static_cast<uInt32>(myClockFraction * kFractionScale)));
}

bool CartridgeDPC::loadPiece(Deserializer& in) {
  uInt16 bank;
  std::vector<uInt8> tops, bottoms, flags;
  std::vector<uInt16> counters;
  if (!getBelow(in, 2, bank) || !getValues(in, tops, kFetchers) ||
      !getValues(in, bottoms, kFetchers) || !getValues(in, counters, kFetchers) ||
      !getValues(in, flags, kFetchers))
    return false;
  const Int32 musicCount = in.getInt();
  if (musicCount < 0 || musicCount > kMusicFetchers) return false;
  bool music[kMusicFetchers];
  for (Int32 i = 0; i < musicCount; ++i)
    music[i] = in.getBool();
  const uInt8 random = static_cast<uInt8>(in.getInt());
  const uInt32 lastMusicCycle = static_cast<uInt32>(in.getInt());
  const uInt32 fraction = static_cast<uInt32>(in.getInt());
  if (in.failed()) return false;

  std::copy(tops.begin(), tops.end(), myTopRegs);
  std::copy(bottoms.begin(), bottoms.end(), myBottomRegs);
  // Counters are 11 bits wide; a wider one would index past the display ROM.
  for (size_t i = 0; i < counters.size(); ++i)
    myFetchCounters[i] = counters[i] & 0x07FF;
  std::copy(flags.begin(), flags.end(), myFetchFlags);
  std::copy(music, music + musicCount, myMusicEnabled);
  myRandomReg = random;
  myLastMusicCycle = lastMusicCycle;
  myClockFraction = static_cast<double>(fraction) / kFractionScale;
  selectBank(bank);
  return true;
}
