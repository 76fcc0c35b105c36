// State files: a running console loads arbitrary bytes as a state file, through the front end's
// bridge. A refused load must leave it exactly as it was: its state equals that of a twin
// console (same image, same seed) that never tried. A load that succeeds must give a state that
// loads into the twin and saves back to the same bytes, after which the two run alike: for a frame
// or two on one input in sixteen, else a few dozen scan lines, as a digest of the bytes says. A
// refused load that changed something a state does not hold shows in the picture compared after a
// later successful load.
//
// The game identifier at the start of the bytes picks one of the machines below, one per
// cartridge scheme; each has its own identifier, so a seed saved from that machine reaches its
// scheme's piece. Set TIABOX_STATE_SEEDS to a folder to write one such seed per machine there.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzMachine.hxx"
#include "FuzzSupport.hxx"
#include "MD5.hxx"
#include "Props.hxx"
#include "Random.hxx"

namespace {

struct MachineKind {
  const char* program; // one of our assembled test programs
  const char* type;
  uInt32 size;     // the program repeated to this size; 0 keeps its own
  const char* cpu; // the setting "cpu"
};

constexpr MachineKind kMachines[] = {
    {"default.bin", "AUTO-DETECT", 0, "high"}, {"machine_pal.bin", "AUTO-DETECT", 0, "high"},
    {"machine_tone.bin", "2K", 0, "high"},     {"machine_tone.bin", "4K", 0, "high"},
    {"machine_tone.bin", "CV", 0, "high"},     {"machine_f8.bin", "F8", 0, "high"},
    {"machine_f8.bin", "F8SC", 0, "high"},     {"machine_f8.bin", "E0", 0, "high"},
    {"machine_f8.bin", "FE", 0, "high"},       {"machine_f8.bin", "UA", 0, "high"},
    {"machine_f8.bin", "3F", 0, "high"},       {"machine_f8.bin", "3E", 0, "high"},
    {"dpc_fetchers.bin", "DPC", 0, "high"},    {"machine_f8.bin", "AR", 8448, "high"},
    {"machine_f8.bin", "FASC", 12288, "high"}, {"machine_f8.bin", "E7", 16384, "high"},
    {"machine_f8.bin", "F6", 16384, "high"},   {"machine_f8.bin", "F6SC", 16384, "high"},
    {"machine_f8.bin", "F4", 32768, "high"},   {"machine_f8.bin", "F4SC", 32768, "high"},
    {"machine_f8.bin", "MB", 65536, "high"},   {"machine_f8.bin", "MC", 131072, "high"},
    {"default.bin", "AUTO-DETECT", 0, "low"},  {"machine_f8.bin", "F8SC", 0, "low"},
};

// A machine and its twin, built on first use and kept from input to input (building a console is
// slow): before each input both reload the same running state.
struct Game {
  std::vector<uInt8> image;
  const char* cpu;
  Properties props;
  std::unique_ptr<FuzzMachine> machine, twin;
  std::string running;
};

std::vector<Game> ourGames;

void check(bool condition) {
  if (!condition) std::abort();
}

Game makeGame(const MachineKind& kind) {
  std::ifstream file(std::string(TIABOX_ROM_DIR) + "/" + kind.program, std::ios::binary);
  const std::vector<uInt8> program{std::istreambuf_iterator<char>(file), {}};
  check(!program.empty());
  Game game;
  game.image = program;
  game.cpu = kind.cpu;
  for (size_t i = program.size(); i < kind.size; ++i)
    game.image.push_back(program[i % program.size()]);
  // The identifier tells the machines apart even where they share an image.
  const std::string tag = std::string(kind.type) + kind.cpu;
  std::vector<uInt8> tagged = game.image;
  tagged.insert(tagged.end(), tag.begin(), tag.end());
  game.props.set(Properties::Cartridge_Type, kind.type);
  game.props.set(Properties::Cartridge_MD5, MD5(tagged.data(), static_cast<uInt32>(tagged.size())));
  return game;
}

// The machine whose identifier opens the bytes (a string: a 4-byte length, then the text);
// the first one when none does.
Game& pickGame(const uInt8* data, size_t size) {
  if (size >= 36 && data[0] == 32 && data[1] == 0 && data[2] == 0 && data[3] == 0) {
    const std::string md5(reinterpret_cast<const char*>(data) + 4, 32);
    for (Game& game : ourGames)
      if (game.props.get(Properties::Cartridge_MD5) == md5) return game;
  }
  return ourGames.front();
}

FuzzMachine* build(const Game& game) {
  auto* machine = new FuzzMachine(game.image.data(), static_cast<uInt32>(game.image.size()),
                                  game.props, game.cpu);
  check(machine->isValid());
  machine->runFrames(1);
  return machine;
}

void writeSeeds(const std::string& folder) {
  for (size_t i = 0; i < ourGames.size(); ++i) {
    std::unique_ptr<FuzzMachine> machine(build(ourGames[i]));
    machine->runFrames(2);
    const std::string state = machine->state();
    const std::string program = kMachines[i].program;
    const std::string path = folder + "/" + kMachines[i].type + "_" +
                             program.substr(0, program.find('.')) + "_" + kMachines[i].cpu + ".sta";
    std::ofstream(path, std::ios::binary) << state;
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  RandomGenerator::setSeed(1);
  for (const MachineKind& kind : kMachines)
    ourGames.push_back(makeGame(kind));
  if (const char* folder = std::getenv("TIABOX_STATE_SEEDS")) {
    writeSeeds(folder);
    std::exit(0);
  }
  return 0;
}

void prepare(Game& game) {
  if (!game.machine) {
    game.machine.reset(build(game));
    game.twin.reset(build(game));
    game.running = game.machine->state();
  }
  check(game.machine->loadState(game.running) && game.twin->loadState(game.running));
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  Game& game = pickGame(data, size);
  prepare(game);
  FuzzMachine* machine = game.machine.get();
  FuzzMachine* twin = game.twin.get();
  if (!machine->loadStateFile(writeScratch(".sta", data, size))) {
    check(machine->state() == twin->state());
    return 0;
  }
  const std::string loaded = machine->state();
  check(twin->loadState(loaded));
  check(twin->state() == loaded);
  const uInt8 pace = FuzzMachine::paceOf(data, size);
  machine->runPaced(pace);
  twin->runPaced(pace);
  check(machine->frames() == twin->frames());
  check(machine->state() == twin->state());
  return 0;
}
