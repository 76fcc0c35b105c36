#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TIASound.hxx"

namespace {

constexpr uInt16 AUDC0 = 0x15, AUDC1 = 0x16, AUDF0 = 0x17, AUDF1 = 0x18, AUDV0 = 0x19, AUDV1 = 0x1A;

std::vector<uInt8> run(TIASound& sound, uInt32 frames, uInt32 channels = 1) {
  std::vector<uInt8> out(frames * channels);
  sound.process(out.data(), frames);
  return out;
}

// Smallest shift under which the sequence repeats itself (needs at least two periods).
size_t periodOf(const std::vector<uInt8>& s) {
  for (size_t p = 1; p <= s.size() / 2; ++p) {
    bool repeats = true;
    for (size_t i = 0; i + p < s.size() && repeats; ++i)
      repeats = s[i] == s[i + p];
    if (repeats) return p;
  }
  return 0;
}

// Lengths of the runs of equal samples inside one period (the wrap-around run is skipped).
std::set<size_t> runLengths(const std::vector<uInt8>& s, size_t period) {
  std::set<size_t> lengths;
  size_t start = 0;
  while (start < s.size() && s[start] == s[0])
    ++start;
  size_t length = 1;
  for (size_t i = start + 1; i < start + period; ++i) {
    if (s[i] == s[i - 1]) {
      ++length;
    } else {
      lengths.insert(length);
      length = 1;
    }
  }
  lengths.insert(length);
  return lengths;
}

size_t highCount(const std::vector<uInt8>& s, size_t period) {
  size_t count = 0;
  for (size_t i = 0; i < period; ++i)
    count += s[i] > 128;
  return count;
}

// Channel 0 alone at full volume, one output frame per sound clock, past its start-up.
std::vector<uInt8> channel0(uInt8 audc, uInt8 audf, uInt32 frames) {
  TIASound sound(31400, 31400, 1);
  sound.set(AUDV0, 15);
  sound.set(AUDC0, audc);
  sound.set(AUDF0, audf);
  run(sound, 600 * (audf + 1));
  return run(sound, frames);
}

struct ModeCase {
  uInt8 audc;
  size_t pulsesPerPeriod;
  size_t highPulses;           // 0: not checked
  std::set<size_t> runsPulses; // empty: not checked
};

// Periods and patterns in divider pulses: 4-bit poly 15, 5-bit poly 31, 9-bit poly 511, the
// div-31 gate opening twice per 31 pulses 13 and 18 apart.
const ModeCase kModeCases[] = {
    {0, 1, 1, {}},     {1, 15, 8, {}},  {2, 465, 0, {}},       {3, 465, 0, {}},
    {4, 2, 1, {1}},    {5, 2, 1, {1}},  {6, 31, 0, {13, 18}},  {7, 31, 0, {}},
    {8, 511, 256, {}}, {9, 31, 16, {}}, {10, 31, 0, {13, 18}}, {11, 1, 1, {}},
    {12, 6, 3, {3}},   {13, 6, 3, {3}}, {14, 93, 0, {44, 49}}, {15, 93, 0, {}},
};

TEST(TIASound, EveryModeHasItsPeriodAndPatternAtEveryDivider) {
  for (const ModeCase& mode : kModeCases) {
    for (uInt8 audf : {0, 1, 5, 31}) {
      SCOPED_TRACE(testing::Message() << "AUDC " << int(mode.audc) << " AUDF " << int(audf));
      // A constant output repeats after one frame whatever the divider.
      const size_t scale = mode.pulsesPerPeriod == 1 ? 1 : audf + 1u;
      const std::vector<uInt8> s = channel0(mode.audc, audf, 2 * 511 * 32 + 100);
      const size_t period = periodOf(s);
      EXPECT_EQ(period, mode.pulsesPerPeriod * scale);
      if (mode.highPulses) {
        EXPECT_EQ(highCount(s, period), mode.highPulses * scale);
      }
      if (!mode.runsPulses.empty()) {
        std::set<size_t> expected;
        for (size_t run : mode.runsPulses)
          expected.insert(run * scale);
        EXPECT_EQ(runLengths(s, period), expected);
      }
    }
  }
}

TEST(TIASound, SetToOneModesGoHighWithinFourPulses) {
  for (uInt8 audc : {0, 11}) {
    TIASound sound(31400, 31400, 1);
    sound.set(AUDV0, 15);
    sound.set(AUDC0, audc);
    const std::vector<uInt8> s = run(sound, 40);
    for (size_t i = 3; i < s.size(); ++i)
      EXPECT_EQ(s[i], 128 + 60) << int(audc) << " at " << i;
  }
}

// A register left with no ones by one mode must restart in the next instead of going silent:
// the 5-bit and 9-bit modes shift runs of zeros through the registers.
TEST(TIASound, EmptiedPolyRegistersRestart) {
  struct Case {
    uInt8 before, after;
    size_t steps, period, high;
  };
  const Case cases[] = {{9, 1, 40, 15, 8}, {8, 9, 520, 31, 16}};
  for (const Case& c : cases) {
    for (size_t k = 0; k < c.steps; ++k) {
      TIASound sound(31400, 31400, 1);
      sound.set(AUDV0, 15);
      sound.set(AUDC0, c.before);
      run(sound, static_cast<uInt32>(k));
      sound.set(AUDC0, c.after);
      run(sound, 20);
      const std::vector<uInt8> s = run(sound, 4 * c.period);
      ASSERT_EQ(periodOf(s), c.period) << int(c.before) << " for " << k;
      ASSERT_EQ(highCount(s, c.period), c.high) << int(c.before) << " for " << k;
    }
  }
}

// AUDC 4 toggles on every pulse; the counter keeps running across an AUDF change.
TEST(TIASound, ChangingAudfKeepsTheDividerCounter) {
  struct Case {
    uInt32 clocksBefore;
    uInt8 newAudf;
    size_t clocksToToggle;
  };
  const Case cases[] = {{20, 5, 1}, {6, 5, 1}, {5, 5, 1}, {4, 5, 2}, {3, 5, 3}, {0, 5, 6}};
  for (const Case& c : cases) {
    TIASound sound(31400, 31400, 1);
    sound.set(AUDV0, 15);
    sound.set(AUDC0, 4);
    std::vector<uInt8> before = run(sound, 8);
    sound.set(AUDF0, 31);
    if (c.clocksBefore) before = run(sound, c.clocksBefore);
    sound.set(AUDF0, c.newAudf);
    const std::vector<uInt8> after = run(sound, 10);
    size_t clocks = 1;
    while (clocks <= after.size() && after[clocks - 1] == before.back())
      ++clocks;
    EXPECT_EQ(clocks, c.clocksToToggle) << c.clocksBefore;
  }
}

TEST(TIASound, RegistersKeepTheirBitsAndResetClearsThem) {
  struct Case {
    uInt16 address;
    uInt8 written, kept;
  };
  const Case cases[] = {{AUDC0, 0xF7, 0x07}, {AUDC1, 0x1F, 0x0F}, {AUDF0, 0xFF, 0x1F},
                        {AUDF1, 0x2A, 0x0A}, {AUDV0, 0xF3, 0x03}, {AUDV1, 0xFF, 0x0F}};
  TIASound sound;
  for (const Case& c : cases)
    sound.set(c.address, c.written);
  sound.set(0x14, 0xFF);
  sound.set(0x1B, 0xFF);
  for (const Case& c : cases)
    EXPECT_EQ(sound.get(c.address), c.kept) << c.address;
  EXPECT_EQ(sound.get(0x14), 0);
  EXPECT_EQ(sound.get(0x1B), 0);
  sound.reset();
  for (const Case& c : cases)
    EXPECT_EQ(sound.get(c.address), 0) << c.address;
}

// Both channels held high (AUDC 0) after their start-up.
TEST(TIASound, VolumeAndClippingSetTheLevels) {
  struct Case {
    uInt8 audv0, audv1;
    uInt32 percent;
    bool clip, stereo;
    std::vector<uInt8> frame;
  };
  const Case cases[] = {
      {15, 15, 100, true, false, {248}},    {15, 15, 100, false, false, {120}},
      {15, 0, 50, true, false, {158}},      {7, 3, 33, true, false, {140}},
      {15, 15, 0, true, false, {128}},      {0, 0, 100, false, false, {0}},
      {15, 8, 100, true, true, {188, 160}}, {15, 8, 100, false, true, {60, 32}},
      {1, 2, 101, false, true, {4, 8}}, // above 100 is ignored
  };
  for (const Case& c : cases) {
    TIASound sound(31400, 31400, c.stereo ? 2 : 1);
    sound.setClip(c.clip);
    sound.volume(c.percent);
    sound.set(AUDV0, c.audv0);
    sound.set(AUDV1, c.audv1);
    run(sound, 4, c.stereo ? 2 : 1);
    const std::vector<uInt8> frame = run(sound, 1, c.stereo ? 2 : 1);
    EXPECT_EQ(frame, c.frame) << int(c.audv0) << "/" << int(c.audv1) << " at " << c.percent;
  }
}

TEST(TIASound, LowOutputIsSilence) {
  for (bool clip : {true, false}) {
    TIASound sound;
    sound.setClip(clip);
    sound.set(AUDV0, 15);
    sound.set(AUDC0, 4);
    const std::vector<uInt8> s = run(sound, 100);
    const uInt8 silence = clip ? 128 : 0;
    EXPECT_EQ(std::set<uInt8>(s.begin() + 8, s.end()),
              (std::set<uInt8>{silence, uInt8(silence + 60)}));
  }
}

TEST(TIASound, StereoKeepsTheChannelsApartAndMonoAddsThem) {
  TIASound stereo(31400, 31400, 2), mono(31400, 31400, 1);
  for (TIASound* sound : {&stereo, &mono}) {
    sound->set(AUDV0, 10);
    sound->set(AUDV1, 5);
    sound->set(AUDC0, 4);
    sound->set(AUDC1, 12);
    sound->set(AUDF1, 2);
    run(*sound, 100, sound == &stereo ? 2 : 1);
  }
  const std::vector<uInt8> both = run(stereo, 200, 2), sum = run(mono, 200);
  std::vector<uInt8> left, right;
  for (size_t i = 0; i < both.size(); i += 2) {
    left.push_back(both[i]);
    right.push_back(both[i + 1]);
  }
  EXPECT_EQ(periodOf(left), 2u);
  EXPECT_EQ(periodOf(right), 18u);
  EXPECT_EQ(std::set<uInt8>(left.begin(), left.end()), (std::set<uInt8>{128, 168}));
  EXPECT_EQ(std::set<uInt8>(right.begin(), right.end()), (std::set<uInt8>{128, 148}));
  for (size_t i = 0; i < sum.size(); ++i)
    EXPECT_EQ(sum[i], left[i] + right[i] - 128) << i;
}

TEST(TIASound, ProcessWritesExactlyTheFramesAskedAndNoneForZero) {
  for (uInt32 channels : {1u, 2u}) {
    for (Int32 rate : {22050, 31400, 44100}) {
      TIASound chunked(rate, 31400, channels), whole(rate, 31400, channels);
      for (TIASound* sound : {&chunked, &whole}) {
        sound->set(AUDV0, 15);
        sound->set(AUDC0, 8);
      }
      std::vector<uInt8> buffer(1000 * channels + 1, 0xAA);
      chunked.process(buffer.data(), 0);
      EXPECT_EQ(buffer[0], 0xAA);
      chunked.process(buffer.data(), 1000);
      EXPECT_EQ(buffer.back(), 0xAA) << rate;
      EXPECT_NE(buffer[1000 * channels - 1], 0xAA) << rate;
      // Zero-length calls and chunking change nothing.
      std::vector<uInt8> pieces;
      for (uInt32 n : {1u, 0u, 299u, 0u, 700u}) {
        const std::vector<uInt8> part = run(chunked, n, channels);
        pieces.insert(pieces.end(), part.begin(), part.end());
      }
      run(whole, 1000, channels);
      EXPECT_EQ(pieces, run(whole, 1000, channels)) << rate;
    }
  }
}

// Upsampling, a call that ends between the frames of one sound clock leaves them for the
// next call: however the frames are asked for, the divider is clocked at the chip rate and the
// bytes are those of one long call (the owed frames do not pile up in the phase accumulator).
TEST(TIASound, CallsOfAnyLengthGiveTheBytesOfOneCall) {
  struct Case {
    Int32 outputRate, chipRate;
    uInt32 chunk;
  } cases[] = {
      {44100, 31400, 1},          {44100, 31400, 2},
      {48000, 31400, 1},          {44100, 15700, 3},
      {TIASound::kMaxRate, 1, 1}, {TIASound::kMaxRate, TIASound::kMaxRate - 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputRate << "/" << c.chipRate << " in " << c.chunk);
    TIASound chunked(c.outputRate, c.chipRate, 1), whole(c.outputRate, c.chipRate, 1);
    for (TIASound* sound : {&chunked, &whole}) {
      sound->set(AUDV0, 15);
      sound->set(AUDC0, 4);
    }
    const uInt32 frames = 30000;
    std::vector<uInt8> pieces;
    while (pieces.size() < frames) {
      const std::vector<uInt8> part = run(chunked, c.chunk);
      pieces.insert(pieces.end(), part.begin(), part.end());
    }
    EXPECT_EQ(pieces, run(whole, frames));
  }
}

// The resampler keeps the tone's pitch: AUDC 4 gives chip rate / (2 (AUDF + 1)) Hz at any
// output rate.
TEST(TIASound, ResampledToneKeepsItsFrequency) {
  for (Int32 rate : {11025, 22050, 44100, 48000}) {
    for (uInt8 audf : {0, 3, 15, 31}) {
      TIASound sound(rate, 31400, 1);
      sound.set(AUDV0, 15);
      sound.set(AUDC0, 4);
      sound.set(AUDF0, audf);
      const std::vector<uInt8> s = run(sound, static_cast<uInt32>(rate) * 2);
      const double seconds = 2.0;
      size_t rises = 0;
      for (size_t i = 1; i < s.size(); ++i)
        rises += s[i] > s[i - 1];
      const double tone = 31400.0 / (2.0 * (audf + 1));
      // Below the output's Nyquist limit every cycle shows up as one rise.
      if (tone < rate / 2.0) {
        EXPECT_NEAR(rises / seconds, tone, 1.0) << rate << " " << int(audf);
      }
    }
  }
}

TEST(TIASound, RatesOutOfRangeAreIgnored) {
  TIASound reference;
  reference.set(AUDV0, 15);
  reference.set(AUDC0, 7);
  const std::vector<uInt8> expected = run(reference, 500);
  for (Int32 bad : {0, -1, -31400, TIASound::kMaxRate + 1}) {
    TIASound sound;
    sound.sampleRate(bad);
    sound.chipRate(bad);
    sound.set(AUDV0, 15);
    sound.set(AUDC0, 7);
    EXPECT_EQ(run(sound, 500), expected) << bad;
  }
}

} // namespace
