// Drawing one 160 x 210 frame on the 320 x 240 screen in each flicker mode, and generating one
// frame's sound (735 samples at 44100 Hz) from three queued register writes.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>
#include <vector>

#include "FrameBufferSoft.hxx"
#include "Settings.hxx"
#include "SoundSDL.hxx"
#include "hardware/options.hxx"
#include "screen/surfaces.hxx"
#include "shared/TestDevices.hxx"

namespace {

// Two frames of different patterns.
void fillPatterns(FrameSource& source) {
  // The casts keep the low byte, so both patterns wrap: index 20 gives 260 - 256 = 4 in current
  // and 140 in previous. The two agree only where i is a multiple of 128.
  for (size_t i = 0; i < source.current.size(); ++i) {
    source.current[i] = static_cast<uInt8>(i * 13);
    source.previous[i] = static_cast<uInt8>(i * 7);
  }
}

void drawFrame(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment; this must come before SDL_Init,
  // which reads the variable.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_Init(SDL_INIT_VIDEO);
  if (!create_surfaces()) {
    state.SkipWithError("no screen surface");
    return;
  }
  QuietHub osystem;
  Settings settings(osystem);
  auto frameBuffer = std::make_unique<FrameBufferSoft>(osystem);
  frameBuffer->initialize("", 320, 210);
  std::vector<uInt32> palette(256);
  for (uInt32 i = 0; i < 256; ++i)
    palette[i] = i * 0x010307;
  frameBuffer->applyPalette(palette.data());
  FrameSource source(160, 210);
  fillPatterns(source);
  // The benchmark's argument is the flicker mode, set before the loop so that only drawing is
  // timed.
  run_options.atari_flicker_mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    frameBuffer->drawFrame(source);
    benchmark::DoNotOptimize(screen_surface->pixels);
  }
  SDL_Quit();
}
// DenseRange includes both ends, so modes 0, 1, 2 and 3 are each timed.
BENCHMARK(drawFrame)->DenseRange(0, 3);

void soundFrame(benchmark::State& state) {
  QuietHub osystem;
  Settings settings(osystem);
  osystem.setFrameRate(60);
  SoundSDL sound(osystem);
  sound.setFrameRate(60);
  sound.openHeadless(44100, 512, 1);
  // 44100 / 60 = 735 samples.
  std::vector<uInt8> samples(735);
  Int32 cycle = 0;
  for (auto _ : state) {
    sound.set(0x15, 8, cycle + 100);
    sound.set(0x17, 5, cycle + 5000);
    sound.set(0x19, 12, cycle + 10000);
    // One frame is 262 lines of 76 cycles: the first pass writes at 100, 5000 and 10000, the next
    // starts at 20012.
    cycle += 19912;
    sound.fillFragment(samples.data(), 735);
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(soundFrame);

} // namespace
