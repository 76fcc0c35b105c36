#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "Props.hxx"
#include "Settings.hxx"
#include "Sound.hxx"

// Whole frames of our test kernels: the CPU and the TIA together, one update() per frame.

namespace {

class SilentSound : public Sound {
public:
  void setEnabled(bool) override {}
  void adjustCycles(Int32) override {}
  void selectChannels(uInt32) override {}
  void setFrameRate(uInt32) override {}
  void initialize() override {}
  void close() override {}
  bool isInitialized() const override { return false; }
  void mute(bool) override {}
  void reset() override {}
  void set(uInt16, uInt8, Int32) override {}
  void setVolume(Int32) override {}
  void stepVolume(Int8) override {}
  bool load(Deserializer&) override { return true; }
  bool save(Serializer&) override { return true; }
};

class BenchHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }
};

void frames(benchmark::State& state, const char* rom, const char* format) {
  std::ifstream in(std::string(TIABOX_ROM_DIR) + "/" + rom + ".bin", std::ios::binary);
  const std::vector<uInt8> image(std::istreambuf_iterator<char>(in), {});
  BenchHub hub;
  Settings settings(hub);
  Event event(nullptr);
  SilentSound sound;
  Properties properties;
  properties.set(Properties::Display_Format, format);
  Console console(image.data(), static_cast<uInt32>(image.size()), properties, settings, event,
                  sound);
  if (!console.isValid()) {
    state.SkipWithError("no console");
    return;
  }
  for (auto _ : state)
    console.mediaSource().update();
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(frames, ntsc, "tia_ntsc", "NTSC");
BENCHMARK_CAPTURE(frames, pal, "tia_pal", "PAL");
BENCHMARK_CAPTURE(frames, playfield, "tia_playfield", "NTSC");
BENCHMARK_CAPTURE(frames, objects, "tia_objects", "NTSC");
BENCHMARK_CAPTURE(frames, motion, "tia_motion", "NTSC");
