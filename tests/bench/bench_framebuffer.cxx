// Drawing one 160 x 210 frame on the 320 x 240 screen in each flicker mode, and generating one
// frame's sound (735 samples at 44100 Hz) from three queued register writes.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>
#include <vector>

#include "FrameBufferSoft.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "Settings.hxx"
#include "SoundSDL.hxx"
#include "options.hxx"
#include "surfaces.hxx"

namespace {

class BenchOSystem : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override {
    width = 480;
    height = 272;
  }  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

class FrameSource : public MediaSource {
public:
  FrameSource() : current(160 * 210), previous(160 * 210) {
    for (size_t i = 0; i < current.size(); ++i) {
      current[i] = static_cast<uInt8>(i * 13);
      previous[i] = static_cast<uInt8>(i * 7);
    }
  }
  void update() override {}
  const uInt8* currentFrame() const override { return current.data(); }
  const uInt8* previousFrame() const override { return previous.data(); }
  const uInt32* palette() const override { return nullptr; }
  uInt32 height() const override { return 210; }
  uInt32 width() const override { return 160; }
  uInt32 scanlines() const override { return 262; }
  void setSound(Sound&) override {}
  std::vector<uInt8> current, previous;
};

void drawFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  if (!create_surfaces()) {
    state.SkipWithError("no screen surface");
    return;
  }
  BenchOSystem osystem;
  Settings settings(osystem);
  auto frameBuffer = std::make_unique<FrameBufferSoft>(osystem);
  frameBuffer->initialize("", 320, 210);
  std::vector<uInt32> palette(256);
  for (uInt32 i = 0; i < 256; ++i)
    palette[i] = i * 0x010307;
  frameBuffer->applyPalette(palette.data());
  FrameSource source;
  run_options.atari_flicker_mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    frameBuffer->drawFrame(source);
    benchmark::DoNotOptimize(screen_surface->pixels);
  }
  SDL_Quit();
}
BENCHMARK(drawFrame)->DenseRange(0, 3);

void soundFrame(benchmark::State& state) {
  BenchOSystem osystem;
  Settings settings(osystem);
  osystem.setFrameRate(60);
  SoundSDL sound(osystem);
  sound.setFrameRate(60);
  sound.openHeadless(44100, 512, 1);
  std::vector<uInt8> samples(735);
  Int32 cycle = 0;
  for (auto _ : state) {
    sound.set(0x15, 8, cycle + 100);
    sound.set(0x17, 5, cycle + 5000);
    sound.set(0x19, 12, cycle + 10000);
    cycle += 19912;
    sound.fillFragment(samples.data(), 735);
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(soundFrame);

} // namespace
