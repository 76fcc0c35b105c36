/*
 * Turns the runner's command line into a RunnerOptions in one pass from left to right, so options
 * and the ROM name may come in any order. Flags just set a field, while the other options take the
 * next argument as their value, which is checked here or by the input script's own parser. The
 * first bad argument ends the pass with false and a message in error; what was stored before it
 * stays in options.
 */
#include "RunnerOptions.hxx"

#include <cerrno>
#include <cstdlib>

const char* const kRunnerUsage =
    "usage: tiabox-run [options] ROM\n"
    "Runs a cartridge image (plain file or ZIP archive) headless and prints a summary.\n"
    "  --frames N            frames to emulate (default 600)\n"
    "  --bench               also print frames-per-second\n"
    "  --set KEY=VALUE       a setting, applied before any is read (type, pro, keymap, ...)\n"
    "  --png FILE            write the last frame as the screen shows it\n"
    "  --flicker 0..3        flicker mode of the picture: none, simple, average, phosphor\n"
    "  --wav FILE            write the sound of the whole run (8-bit PCM)\n"
    "  --hash                print a digest of the last frame's TIA colour bytes\n"
    "  --input SCRIPT        events by frame, e.g. \"60:SwitchReset=1 100-130:LeftJoyFire=1\";\n"
    "                        Rewind=1 goes back while held, as the program's rewind key\n"
    "  --rewind              keep states for going back, as the program does (also with a\n"
    "                        Rewind input); the summary then tells how many and their bytes\n"
    "  --seed N              power-on random seed (default 2600)\n"
    "  --load-state FILE     continue from a saved state\n"
    "  --save-state FILE     save the state after the last frame\n"
    "  --help                this text\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  the display could not be set up, the game records --set pro= names could not be\n"
    "     read, a saved state could not be loaded, or an output could not be written\n"
    "  2  bad usage\n"
    "  3  the cartridge could not be loaded (empty, unreadable or of no known scheme)\n";

namespace {

// Accepts plain decimal digits only, so "12x" fails because the scan stops at the x. The first
// character is tested here since strtoul would skip leading blanks and take a sign, turning "-1"
// into a huge number.
bool parseUnsigned(const std::string& text, unsigned long max, unsigned long& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  // strtoul sets errno on overflow but never clears it, so an old error would reject a good
  // number.
  errno = 0;
  value = std::strtoul(text.c_str(), &end, 10);
  // Where long has 32 bits, 4294967296 is clamped to 4294967295, which passes a max of 0xFFFFFFFF;
  // only errno tells them apart.
  return errno == 0 && *end == '\0' && value <= max;
}

} // namespace

bool parseRunnerOptions(int argc, char** argv, RunnerOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves the loop's own index on, so the value is not read again as an option. It is taken even
    // if it starts with a dash: "--png --bench" names a file "--bench".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    unsigned long number = 0;
    if (arg == "--bench") {
      options.bench = true;
    } else if (arg == "--hash") {
      options.hash = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--rewind") {
      options.rewind = true;
    } else if (arg == "--frames" || arg == "--flicker" || arg == "--seed") {
      if (!value(text)) return false;
      const unsigned long max = arg == "--flicker" ? 3 : 0xFFFFFFFFul;
      if (!parseUnsigned(text, max, number)) {
        error = "bad value for " + arg + ": '" + text + "'";
        return false;
      }
      if (arg == "--frames") options.frames = uInt32(number);
      if (arg == "--flicker") options.flicker = int(number);
      if (arg == "--seed") options.seed = uInt32(number);
    } else if (arg == "--set") {
      if (!value(text)) return false;
      // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c". An empty value
      // passes, an empty key does not.
      const size_t equals = text.find('=');
      if (equals == 0 || equals == std::string::npos) {
        error = "--set needs KEY=VALUE, not '" + text + "'";
        return false;
      }
      options.settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    } else if (arg == "--input") {
      if (!value(text) || !options.input.parse(text, error)) return false;
      // Or-ed in, so a script without Rewind does not undo an earlier --rewind.
      options.rewind |= options.input.rewinds();
    } else if (arg == "--png") {
      if (!value(options.pngPath)) return false;
    } else if (arg == "--wav") {
      if (!value(options.wavPath)) return false;
    } else if (arg == "--save-state") {
      if (!value(options.saveStatePath)) return false;
    } else if (arg == "--load-state") {
      if (!value(options.loadStatePath)) return false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (options.rom.empty()) {
      // A lone "-" also ends up here, as a ROM name.
      options.rom = arg;
    } else {
      error = "more than one ROM given";
      return false;
    }
  }
  // Tested after the loop because --help may follow anywhere and lifts the need for a ROM.
  if (options.rom.empty() && !options.help) {
    error = "no ROM given";
    return false;
  }
  return true;
}
