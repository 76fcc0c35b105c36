/*
 * Measures how many frames per second a console emulates, with no frame buffer and a silent sound
 * device. Each registered case names a ROM and a display format. The image is read and the console
 * built before the timed loop, so their cost stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "Settings.hxx"
#include "shared/TestDevices.hxx"

// Whole frames of our test kernels: the CPU and the TIA together, one update() per frame.

namespace {

void frames(benchmark::State& state, const char* rom, const char* format) {
  const std::vector<uInt8> image = readRom(rom);
  QuietHub hub;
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
  // One iteration is one frame, so the rate is iterations divided by measured time: 600 in 2
  // seconds give 300.
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(frames, ntsc, "tia_ntsc", "NTSC");
BENCHMARK_CAPTURE(frames, pal, "tia_pal", "PAL");
BENCHMARK_CAPTURE(frames, playfield, "tia_playfield", "NTSC");
BENCHMARK_CAPTURE(frames, objects, "tia_objects", "NTSC");
BENCHMARK_CAPTURE(frames, motion, "tia_motion", "NTSC");
