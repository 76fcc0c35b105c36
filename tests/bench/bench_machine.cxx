#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>
#include <vector>

#include "Console.hxx"
#include "FrameBuffer.hxx"
#include "MediaSrc.hxx"
#include "SoundSDL.hxx"
#include "screen/surfaces.hxx"
#include "shared/TestDevices.hxx"

// Whole frames as the program runs them: the console's frame, its drawing into the screen
// surface and a frame's worth of sound from the queue (about 735 samples at 44100 Hz).

namespace {

void programFrames(benchmark::State& state, const char* rom) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) < 0 || !create_surfaces()) {
    state.SkipWithError("no display");
    return;
  }
  {
    StartUp<PlatformHub> run;
    PlatformHub& hub = run.hub;
    run.settings.setBool("sound", false);
    hub.buildFrameBuffer();
    hub.buildSound();
    if (!hub.buildConsole(romPath(rom))) {
      state.SkipWithError("no console");
      return;
    }
    SoundSDL& sound = static_cast<SoundSDL&>(hub.sound());
    sound.openHeadless(44100, 512, 1);
    std::vector<uInt8> fragment(735);
    MediaSource& picture = hub.console().mediaSource();
    for (auto _ : state) {
      picture.update();
      hub.frameBuffer().drawFrame();
      sound.fillFragment(fragment.data(), uInt32(fragment.size()));
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  }
  SDL_Quit();
}

BENCHMARK_CAPTURE(programFrames, demo_4K, "default");
BENCHMARK_CAPTURE(programFrames, kernel_F8, "machine_f8");
BENCHMARK_CAPTURE(programFrames, tia_ntsc_4K, "tia_ntsc");

} // namespace
