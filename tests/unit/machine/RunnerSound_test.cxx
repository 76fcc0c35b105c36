#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Runner.hxx"
#include "TestHub.hxx"

namespace {

struct Wav {
  uInt32 rate = 0, channels = 0, bits = 0;
  std::vector<uInt8> samples;
};

uInt32 little(const std::vector<uInt8>& b, size_t at, int bytes) {
  uInt32 value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | b[at + size_t(i)];
  return value;
}

Wav readWav(const std::string& path) {
  const std::vector<uInt8> b = readFile(path);
  Wav wav;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || little(b, 20, 2) != 1)
    return wav;
  wav.channels = little(b, 22, 2);
  wav.rate = little(b, 24, 4);
  wav.bits = little(b, 34, 2);
  if (std::string(b.begin() + 36, b.begin() + 40) == "data" && little(b, 40, 4) == b.size() - 44)
    wav.samples.assign(b.begin() + 44, b.end());
  return wav;
}

// Rising crossings of the mean per second, from the given time on.
double fundamental(const Wav& wav, double from) {
  const size_t first = size_t(from * wav.rate);
  double mean = 0;
  for (size_t i = first; i < wav.samples.size(); ++i)
    mean += wav.samples[i];
  mean /= double(wav.samples.size() - first);
  int rising = 0;
  for (size_t i = first + 1; i < wav.samples.size(); ++i)
    if (wav.samples[i - 1] < mean && wav.samples[i] >= mean) ++rising;
  return rising / (double(wav.samples.size() - first) / wav.rate);
}

TEST(RunnerSound, ToneHasTheFrequencyItsRegistersSet) {
  const std::string path = testFile("tone.wav");
  ASSERT_EQ(runRunner("--frames 240 --wav " + path + " " + romPath("machine_tone")).status, 0);
  const Wav wav = readWav(path);
  ASSERT_EQ(wav.rate, 44100u);
  ASSERT_EQ(wav.channels, 1u);
  ASSERT_EQ(wav.bits, 8u);
  // AUDC0 4 halves AUDF0 31's divider: 31400 Hz / 32 / 2.
  EXPECT_NEAR(fundamental(wav, 0.1), 31400.0 / 64, 2.0);
  // 240 frames of 262 lines of 76 cycles at the CPU clock, less part of the first one (which
  // starts at power-on rather than at a VSYNC).
  const double frameSamples = 262 * 76 / 1193191.66666667 * 44100;
  EXPECT_NEAR(double(wav.samples.size()), 240 * frameSamples, frameSamples);
}

// A program that never ends a frame: the TIA closes it after 2^28 cycles (225 emulated
// seconds) and the bus counts from 0 again. Every update runs the same 25000 instructions of
// 7 cycles, so the sound grows by the same amount per update, before that point and after it
// (1600 updates pass it).
TEST(RunnerSound, LengthKeepsToEmulatedTimeWhenTheTiaClosesAnEndlessFrame) {
  std::vector<uInt8> image(4096, 0);
  for (size_t i = 0; i < 0xFF0; i += 3) {
    image[i] = 0x3E; // ROL $0080,X
    image[i + 1] = 0x80;
  }
  const uInt8 jump[] = {0x4C, 0x00, 0xF0}; // JMP $F000
  std::copy(std::begin(jump), std::end(jump), image.begin() + 0xFF0);
  image[0xFFD] = 0xF0;
  const std::string rom = testFile("endless.bin");
  writeFile(rom, image);
  const std::string shorter = testFile("short.wav"), longer = testFile("long.wav");
  ASSERT_EQ(runRunner("--frames 100 --wav " + shorter + " " + rom).status, 0);
  ASSERT_EQ(runRunner("--frames 1600 --wav " + longer + " " + rom).status, 0);
  const double first = double(readWav(shorter).samples.size());
  const double second = double(readWav(longer).samples.size());
  ASSERT_GT(first, 0);
  EXPECT_NEAR(second / first, 16.0, 0.1);
}

// A sound file that cannot be completed fails the run; only a partial file of our own is removed.
TEST(RunnerSound, FailedWriteToADeviceLeavesThePathInPlace) {
  const std::string path = testFile("full.wav");
  std::remove(path.c_str());
  ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
  EXPECT_EQ(runRunner("--frames 10 --wav " + path + " " + romPath("machine_tone")).status, 1);
  struct stat link = {};
  EXPECT_EQ(lstat(path.c_str(), &link), 0);
  std::remove(path.c_str());
}

TEST(RunnerSound, SameRunGivesTheSameBytes) {
  for (const char* rom : {"machine_tone", "default"}) {
    const std::string a = testFile("a.wav"), b = testFile("b.wav");
    const std::string options = "--frames 200 --input '20-60:LeftJoyFire=1' --wav ";
    ASSERT_EQ(runRunner(options + a + " " + romPath(rom)).status, 0);
    ASSERT_EQ(runRunner(options + b + " " + romPath(rom)).status, 0);
    const Wav first = readWav(a), second = readWav(b);
    EXPECT_FALSE(first.samples.empty()) << rom;
    EXPECT_EQ(first.samples, second.samples) << rom;
    const auto [low, high] = std::minmax_element(first.samples.begin(), first.samples.end());
    EXPECT_LT(*low, *high) << rom; // not silence
  }
}

// A state keeps the sound registers whether or not the saving run wrote sound: resuming it
// gives the same sound either way, and not silence (the tone program sets its registers only
// once, at power-on; the start-up program's fire button adds a noise burst).
TEST(RunnerSound, ResumedStateSoundsTheSameWhetherTheSavingRunWroteSound) {
  const struct {
    const char* rom;
    const char* input; // of the run that saves
  } cases[] = {{"machine_tone", "1:LeftJoyFire=0"}, {"default", "80-99:LeftJoyFire=1"}};
  for (const auto& c : cases) {
    const std::string saving = std::string("--frames 100 --input '") + c.input + "' ";
    std::vector<std::vector<uInt8>> resumed;
    for (const bool savedWithSound : {false, true}) {
      const std::string state = testFile("resume.state"), wav = testFile("resume.wav");
      const std::string sound = savedWithSound ? "--wav " + testFile("saving.wav") + " " : "";
      const std::string resuming = "--frames 30 --load-state " + state + " --wav " + wav + " ";
      ASSERT_EQ(runRunner(saving + sound + "--save-state " + state + " " + romPath(c.rom)).status,
                0);
      ASSERT_EQ(runRunner(resuming + romPath(c.rom)).status, 0);
      resumed.push_back(readWav(wav).samples);
    }
    ASSERT_FALSE(resumed[0].empty()) << c.rom;
    const auto [low, high] = std::minmax_element(resumed[0].begin(), resumed[0].end());
    EXPECT_LT(*low, *high) << c.rom << ": not silence";
    EXPECT_EQ(resumed[0], resumed[1]) << c.rom;
  }
}

} // namespace
