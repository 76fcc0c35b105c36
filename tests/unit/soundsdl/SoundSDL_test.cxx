#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <limits>
#include <vector>

#include "Deserializer.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "SoundSDL.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "shared/TestDevices.hxx"

namespace {

constexpr uInt16 AUDC0 = 0x15, AUDF0 = 0x17, AUDV0 = 0x19;
constexpr int kRate = 44100;

class SoundTest : public ::testing::Test {
protected:
  SoundTest() {
    myOSystem.attach(&mySettings);
    myOSystem.setFrameRate(60);
    run_options_defaults();
  }

  // A headless output at 44100 Hz, mono, 512-sample fragments, with channel 0 silent but set
  // to a constant high level, so AUDV0 alone decides each sample.
  std::unique_ptr<SoundSDL> openSilentChannel() {
    auto sound = std::make_unique<SoundSDL>(myOSystem);
    sound->setFrameRate(60);
    sound->openHeadless(kRate, 512, 1);
    sound->set(AUDC0, 0, 0);
    sound->set(AUDF0, 0, 0);
    sound->set(AUDV0, 0, 0);
    return sound;
  }

  static std::vector<uInt8> generate(SoundSDL& sound, int fragments) {
    std::vector<uInt8> samples(512 * fragments);
    for (int i = 0; i < fragments; ++i)
      sound.fillFragment(samples.data() + 512 * i, 512);
    return samples;
  }

  // Index of the first sample above silence.
  static size_t firstLoud(const std::vector<uInt8>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
      if (samples[i] != 128) return i;
    return samples.size();
  }

  QuietHub myOSystem;
  Settings mySettings{myOSystem};
};

TEST(RegWriteQueue, GrowsInOrderAcrossTheWrap) {
  SoundSDL::RegWriteQueue queue(4);
  for (uInt8 i = 0; i < 3; ++i)
    queue.enqueue({0x15, i, 0.5});
  queue.dequeue();
  queue.dequeue();
  for (uInt8 i = 3; i < 9; ++i)
    queue.enqueue({0x15, i, 0.5}); // wraps, then grows twice
  EXPECT_EQ(queue.size(), 7u);
  EXPECT_EQ(queue.capacity(), 8u);
  EXPECT_DOUBLE_EQ(queue.duration(), 3.5);
  for (uInt8 i = 2; i < 9; ++i) {
    EXPECT_EQ(queue.front().value, i);
    queue.dequeue();
  }
  queue.dequeue(); // empty: nothing happens
  EXPECT_EQ(queue.size(), 0u);
  EXPECT_DEATH(queue.front(), "mySize != 0");
}

// A write at cycle n lands at sample floor(44100 x n / 1193191.67) of the stream, also when it
// falls in a later fragment; a host running at twice the game's rate halves every delay.
TEST_F(SoundTest, WritesLandAtTheirSample) {
  struct Case {
    Int32 cycle;
    uInt32 hostRate;
    size_t sample;
  } cases[] = {
      {5000, 60, 184},   // 184.80
      {11932, 60, 441},  // 441.003: second fragment
      {27055, 60, 999},  // 999.94
      {20000, 60, 739},  // 739.19
      {20000, 120, 369}, // 369.60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cycle);
    myOSystem.setFrameRate(c.hostRate);
    auto sound = openSilentChannel();
    sound->set(AUDV0, 15, c.cycle);
    std::vector<uInt8> samples = generate(*sound, 4);
    ASSERT_EQ(firstLoud(samples), c.sample);
    EXPECT_EQ(samples[c.sample], 128 + 60);
    EXPECT_EQ(samples.back(), 128 + 60);
  }
}

// A program rewriting AUDV0 every 32 cycles (about one write per output sample) plays the
// same tone as one that leaves it alone: AUDC0 4 with AUDF0 31 is 31400 / 64 Hz.
TEST_F(SoundTest, FrequentWritesKeepThePitch) {
  for (Int32 spacing : {32, 0}) {
    SCOPED_TRACE(spacing);
    auto sound = openSilentChannel();
    sound->set(AUDC0, 4, 0);
    sound->set(AUDF0, 31, 0);
    sound->set(AUDV0, 15, 0);
    std::vector<uInt8> samples(512 * 90);
    Int32 cycle = 0;
    for (size_t i = 0; i < 90; ++i) {
      // The writes stay two fragments ahead of playback, so the queue never runs dry.
      const Int32 ahead = Int32((i + 2) * 512 / double(kRate) * SoundSDL::kCpuClockHz);
      while (spacing && cycle < ahead)
        sound->set(AUDV0, 15, cycle += spacing);
      sound->fillFragment(samples.data() + 512 * i, 512);
    }
    size_t rises = 0;
    for (size_t i = 1 + kRate / 10; i < samples.size(); ++i)
      rises += samples[i] > samples[i - 1];
    const double seconds = double(samples.size() - 1 - kRate / 10) / kRate;
    EXPECT_NEAR(rises / seconds, 31400.0 / 64, 2.0);
  }
}

TEST_F(SoundTest, EarlierStampIsAppliedAtTheCurrentPosition) {
  auto sound = openSilentChannel();
  sound->set(AUDV0, 0, 11932);
  sound->set(AUDV0, 15, 5000); // stamped before the previous write: no samples between them
  std::vector<uInt8> samples = generate(*sound, 2);
  EXPECT_EQ(firstLoud(samples), 441u);
}

TEST_F(SoundTest, EmptyFragmentResetsLastWriteCycle) {
  auto sound = openSilentChannel();
  sound->set(AUDV0, 8, 1000);
  EXPECT_EQ(sound->lastWriteCycle(), 1000);
  generate(*sound, 1);
  EXPECT_EQ(sound->queuedWrites(), 0u);
  EXPECT_EQ(sound->lastWriteCycle(), 0);
  sound->adjustCycles(-300);
  EXPECT_EQ(sound->lastWriteCycle(), -300);
}

// Every frame's rebase moves the last write's stamp back; with no writes (a silent game, or
// sound off, for half an hour) or a stamp from a saved state it reaches the ends of the cycle
// range, where it stops.
TEST_F(SoundTest, LastWriteCycleStopsAtTheEndsOfItsRange) {
  constexpr Int32 kMin = std::numeric_limits<Int32>::min();
  constexpr Int32 kMax = std::numeric_limits<Int32>::max();
  struct Case {
    Int32 stamp, amount, moved;
  } cases[] = {
      {1000, -19912, -18912},
      {kMin + 100, -19912, kMin},
      {kMin, kMin, kMin},
      {kMax - 5, 100, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    auto sound = openSilentChannel();
    Serializer out;
    out.openBuffer();
    out.putString("TIASound");
    for (int i = 0; i < 6; ++i)
      out.putInt(0);
    out.putInt(c.stamp);
    Deserializer in(out.data());
    ASSERT_TRUE(sound->load(in));
    sound->adjustCycles(c.amount);
    EXPECT_EQ(sound->lastWriteCycle(), c.moved);
  }
  SoundSDL closed(myOSystem);
  for (int frame = 0; frame < 120000; ++frame)
    closed.adjustCycles(-19912);
  EXPECT_EQ(closed.lastWriteCycle(), kMin);
}

// Far behind, a fragment first applies the oldest writes at once until 8 frames' worth of
// delays (log2(512) - 1 frames at 60 per second) are gone.
TEST_F(SoundTest, CatchesUpWhenPlaybackLags) {
  auto sound = openSilentChannel();
  generate(*sound, 1);
  for (Int32 frame = 1; frame <= 60; ++frame)
    sound->set(AUDV0, frame & 15, frame * 19912);
  ASSERT_EQ(sound->queuedWrites(), 60u);
  generate(*sound, 1);
  EXPECT_EQ(sound->queuedWrites(), 52u);
}

TEST_F(SoundTest, SameWritesGiveSameBytes) {
  auto run = [this] {
    auto sound = openSilentChannel();
    std::vector<uInt8> samples;
    for (Int32 frame = 0; frame < 30; ++frame) {
      sound->set(AUDC0, 8, frame * 19912 + 100);
      sound->set(AUDF0, frame & 31, frame * 19912 + 200);
      sound->set(AUDV0, 15 - (frame & 15), frame * 19912 + 300);
      std::vector<uInt8> fragment(735);
      sound->fillFragment(fragment.data(), 735);
      samples.insert(samples.end(), fragment.begin(), fragment.end());
    }
    return samples;
  };
  std::vector<uInt8> first = run();
  EXPECT_EQ(first, run());
  EXPECT_LT(firstLoud(first), first.size());
}

TEST_F(SoundTest, WritesWhileClosedAreNotKept) {
  SoundSDL sound(myOSystem);
  for (Int32 i = 0; i < 100000; ++i)
    sound.set(AUDV0, i & 15, i);
  EXPECT_EQ(sound.queuedWrites(), 0u);
  EXPECT_EQ(sound.lastWriteCycle(), 99999);
  sound.openHeadless(kRate, 512, 1);
  sound.set(AUDV0, 1, 100000);
  sound.close();
  sound.set(AUDV0, 2, 100001);
  EXPECT_EQ(sound.queuedWrites(), 1u);
}

TEST_F(SoundTest, MuteAndResetEmptyTheQueue) {
  auto sound = openSilentChannel();
  sound->mute(true);
  EXPECT_EQ(sound->queuedWrites(), 0u);
  sound->set(AUDV0, 3, 10);
  sound->mute(true); // unchanged: the queue stays
  EXPECT_EQ(sound->queuedWrites(), 1u);
  sound->reset();
  EXPECT_EQ(sound->queuedWrites(), 0u);
  EXPECT_EQ(sound->lastWriteCycle(), 0);
}

TEST_F(SoundTest, VolumeSteps) {
  auto sound = openSilentChannel();
  struct Step {
    Int8 direction;
    Int32 volume;
  } steps[] = {{+1, 100}, {-1, 98}, {+1, 100}};
  for (const Step& s : steps) {
    sound->stepVolume(s.direction);
    EXPECT_EQ(mySettings.getInt("volume"), s.volume);
  }
  sound->setVolume(0);
  sound->stepVolume(-1);
  EXPECT_EQ(mySettings.getInt("volume"), 0);
  sound->setVolume(-5);
  sound->setVolume(101);
  EXPECT_EQ(mySettings.getInt("volume"), 0);
  sound->selectChannels(3);
  EXPECT_EQ(mySettings.getString("channels"), "");
  sound->selectChannels(2);
  EXPECT_EQ(mySettings.getInt("channels"), 2);
}

TEST_F(SoundTest, StateRoundTripAndRefusals) {
  auto sound = openSilentChannel();
  sound->set(AUDC0, 0x0C, 10);
  sound->set(AUDF0, 0x1F, 20);
  sound->set(AUDV0, 0x0A, 30);
  generate(*sound, 1);
  sound->set(AUDV0, 0x05, 40);
  Serializer out;
  out.openBuffer();
  ASSERT_TRUE(sound->save(out));

  auto restored = openSilentChannel();
  Deserializer in(out.data());
  ASSERT_TRUE(restored->load(in));
  EXPECT_EQ(restored->queuedWrites(), 0u);
  EXPECT_EQ(restored->lastWriteCycle(), 40);
  Serializer again;
  again.openBuffer();
  restored->save(again);
  EXPECT_EQ(again.data(), out.data());

  Deserializer truncated(out.data().substr(0, out.data().size() - 2));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(restored->load(truncated));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown error in load state for TIASound\n");
  Serializer other;
  other.openBuffer();
  other.putString("TIA");
  Deserializer wrongName(other.data());
  EXPECT_FALSE(restored->load(wrongName));
}

// Through SDL's dummy audio device: the callback's mix honours the front end's sound switch
// and the handheld's volume, and consumes the queue either way.
TEST_F(SoundTest, DeviceMixHonoursSwitchAndVolume) {
  SoundSDL sound(myOSystem);
  sound.setFrameRate(60);
  sound.initialize();
  ASSERT_TRUE(sound.isInitialized());
  SDL_PauseAudio(1);
  EXPECT_EQ(sound.outputFrequency(), kRate);
  const int len = 512;
  struct Case {
    int enabled, volume;
    bool silent;
  } cases[] = {{0, 100, true}, {1, 0, true}, {1, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << " " << c.volume);
    sound.set(AUDC0, 0, 0);
    sound.set(AUDV0, 15, 0);
    run_options.atari_snd_enable = c.enabled;
    while (hw_get_volume() < c.volume)
      hw_volume_up();
    while (hw_get_volume() > c.volume)
      hw_volume_down();
    std::vector<Uint8> stream(len, 0x80);
    SDL_LockAudio();
    sound.mix(stream.data(), len);
    SDL_UnlockAudio();
    EXPECT_EQ(sound.queuedWrites(), 0u);
    EXPECT_EQ(stream[len - 1] == 0x80, c.silent);
  }
  sound.close();
  EXPECT_FALSE(sound.isInitialized());
}

} // namespace
