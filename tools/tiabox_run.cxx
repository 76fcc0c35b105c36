// tiabox-run: runs a cartridge image headless, as the program loads it, and reports on it.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <SDL.h>

#include "Cart.hxx"
#include "Console.hxx"
#include "HeadlessRun.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Random.hxx"
#include "RunnerOptions.hxx"
#include "RunnerServices.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "bridges.hxx"
#include "hardware/options.hxx"
#include "screen/png.hxx"
#include "screen/surfaces.hxx"

namespace {

constexpr int kFailure = 1, kUsage = 2, kNoCartridge = 3;

// The scheme's name without the class prefix: "CartridgeF8SC" gives "F8SC".
std::string schemeOf(const Console& console) {
  const std::string name = console.cartridge().name();
  const std::string prefix = "Cartridge";
  return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

void printSummary(const RunnerOptions& options, HeadlessRun& run) {
  const Console& console = run.console();
  const Properties& record = console.properties();
  const TIA& tia = *console.system().getTia();
  std::cout << "name: " << record.get(Properties::Cartridge_Name) << "\n"
            << "md5: " << record.get(Properties::Cartridge_MD5) << "\n"
            << "type: " << schemeOf(console) << "\n"
            << "format: " << record.get(Properties::Display_Format) << "\n"
            << "frames: " << options.frames << "\n"
            << "frames-finished: " << run.framesFinished() << "\n"
            << "scanlines: " << tia.linesLastFrame() << "\n";
  if (options.rewind)
    std::cout << "rewind-states: " << run.rewind().states() << "\n"
              << "rewind-bytes: " << run.rewind().bytes() << "\n";
  if (options.bench)
    std::cout << "frames-per-second: "
              << (run.seconds() > 0 ? long(options.frames / run.seconds() + 0.5) : 0) << "\n";
  if (options.hash) {
    const MediaSource& picture = console.mediaSource();
    std::cout << "hash: " << MD5(picture.currentFrame(), picture.width() * picture.height())
              << "\n";
  }
}

int fail(const std::string& message) {
  std::cerr << "ERROR: " << message << std::endl;
  return kFailure;
}

// Reports a failed output; the run goes on to write the others.
bool report(bool written, const std::string& message) {
  if (!written) fail(message);
  return written;
}

// Every output asked for is written, each failure reported: one failed output loses no other.
bool writeOutputs(const RunnerOptions& options, HeadlessRun& run, bool soundStarted) {
  bool good = true;
  if (!options.pngPath.empty())
    good &= report(save_png(screen_surface, options.pngPath.c_str()),
                   "Couldn't write " + options.pngPath);
  if (soundStarted) good &= report(run.finishSound(), "Couldn't write " + options.wavPath);
  if (!options.saveStatePath.empty())
    good &= report(emu_save_state(options.saveStatePath.c_str()) == 0,
                   "Couldn't save state to " + options.saveStatePath);
  return good;
}

// Everything after the cartridge is running: the frames, then the outputs asked for.
int runCartridge(const RunnerOptions& options, HeadlessRun& run) {
  emu_reset();
  emu_enable_rewind(options.rewind ? 1 : 0);
  const bool soundStarted = !options.wavPath.empty() && report(run.startSound(options.wavPath),
                                                               "Couldn't write " + options.wavPath);
  if (!options.loadStatePath.empty() && emu_load_state(options.loadStatePath.c_str()) != 0)
    return fail("Couldn't load state from " + options.loadStatePath);
  run.runLoop();
  printSummary(options, run);
  const bool written = writeOutputs(options, run, soundStarted);
  return written && (options.wavPath.empty() || soundStarted) ? 0 : kFailure;
}

// The program's start-up around the hub, with the cartridge from the command line.
int run(const RunnerOptions& options) {
  RandomGenerator::setSeed(options.seed);
  run_options.atari_flicker_mode = options.flicker;
  if (SDL_Init(SDL_INIT_VIDEO) < 0 || !create_surfaces()) return fail("Couldn't set up display.");
  RunnerServices services(options);
  HeadlessRun& hub = services.hub();
  emu_set_hub(&hub);
  int status = kFailure;
  if (services.loadRecords()) {
    // No device plays: the run makes its sound itself.
    services.settings().setBool("sound", false);
    hub.buildFrameBuffer();
    hub.buildSound();
    status = emu_load_rom(options.rom.c_str()) ? runCartridge(options, hub) : kNoCartridge;
  }
  emu_set_hub(nullptr);
  return status;
}

} // namespace

int main(int argc, char** argv) {
  // Headless whatever the environment asks for: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  RunnerOptions options;
  std::string error;
  if (!parseRunnerOptions(argc, argv, options, error)) {
    std::cerr << "tiabox-run: " << error << "\n" << kRunnerUsage;
    return kUsage;
  }
  if (options.help) {
    std::cout << kRunnerUsage;
    return 0;
  }
  int status = run(options);
  SDL_Quit();
  if (!std::cout.flush() && status == 0) status = fail("Couldn't write the summary");
  return status;
}
