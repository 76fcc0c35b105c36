// Cartridge images: arbitrary bytes (of any size; a plain file gives up to 512 KB) made into a
// cartridge of one or two type strings that the first two bytes choose, each put on a bus, its hot
// spots, RAM windows and a few addresses the image names read and written, then saved and
// restored. Then the bytes run as a program on the first type chosen (and the CPU variant the
// first byte picks): one input in sixteen for a whole frame or two, the others for a few dozen
// scan lines (a frame under the sanitizers costs several milliseconds), as a digest of the bytes
// says.
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "Cart.hxx"
#include "Deserializer.hxx"
#include "FuzzMachine.hxx"
#include "FuzzSupport.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "Serializer.hxx"
#include "System.hxx"

namespace {

constexpr const char* kTypes[] = {"AUTO-DETECT", "2K",   "3E", "3F",   "4K", "AR",   "DPC",
                                  "E0",          "E7",   "F4", "F4SC", "F6", "F6SC", "F8",
                                  "F8SC",        "FASC", "FE", "MC",   "MB", "CV",   "UA"};

// Where the schemes listen besides their ROM: the zero-page slice registers ("3F", "3E", "MC"),
// the stack hot spots ("FE"), the TIA-range hot spots ("UA"), the first pages (DPC registers,
// the RAM of the SC, FA, CV and 3E schemes), the E7 RAM and Supercharger control, and the page
// of bank hot spots at the top.
struct Range {
  uInt16 first, end;
};
constexpr Range kSwept[] = {{0x0000, 0x0040}, {0x01FE, 0x0200}, {0x0220, 0x0221}, {0x0240, 0x0241},
                            {0x1000, 0x1200}, {0x1400, 0x1440}, {0x1800, 0x1A00}, {0x1FC0, 0x2000}};
// Further cartridge addresses, taken from the image's bytes.
constexpr size_t kNamedAddresses = 32;

void check(bool condition) {
  if (!condition) std::abort();
}

std::string savedPiece(Cartridge& cart) {
  Serializer out;
  out.openBuffer();
  check(cart.save(out));
  return out.data();
}

// A cartridge of the type on a bus of its own; null when the type refuses the image.
std::unique_ptr<System> onBus(const uInt8* data, uInt32 size, const std::string& type,
                              Cartridge*& cartridge) {
  Properties props;
  props.set(Properties::Cartridge_Type, type);
  cartridge = Cartridge::makeCartridge(data, size, props);
  if (cartridge == nullptr) return nullptr;
  auto system = std::make_unique<System>(13, 6);
  system->attach(cartridge);
  system->reset();
  return system;
}

uInt8 byteAt(const uInt8* data, uInt32 size, uInt32 index) {
  return size > 0 ? data[index % size] : 0;
}

void sweep(System& system, const uInt8* data, uInt32 size) {
  uInt32 n = 0;
  for (const Range& range : kSwept)
    for (uInt32 address = range.first; address < range.end; ++address, ++n) {
      system.peek(static_cast<uInt16>(address));
      system.poke(static_cast<uInt16>(address), byteAt(data, size, n));
    }
  for (uInt32 i = 0; i < kNamedAddresses; ++i) {
    const uInt16 address = static_cast<uInt16>(
        0x1000 | ((byteAt(data, size, 2 + 2 * i) << 8 | byteAt(data, size, 3 + 2 * i)) & 0x0FFF));
    system.poke(address, byteAt(data, size, n + i));
    system.peek(address);
  }
}

// The type for the buses: the guess scans the whole image, so "AUTO-DETECT" is guessed once for
// both (the console still makes its own guess).
std::string busType(const uInt8* data, uInt32 size, const char* chosen) {
  return std::string(chosen) == "AUTO-DETECT" ? Cartridge::guessType(data, size) : chosen;
}

// Exercises the cartridge, then checks that its state piece survives a round trip: it loads into
// a fresh cartridge of the same type, which then saves the same bytes.
void exercise(const uInt8* data, uInt32 size, const std::string& type) {
  Cartridge* cartridge;
  const std::unique_ptr<System> system = onBus(data, size, type, cartridge);
  if (!system) return;
  sweep(*system, data, size);
  const std::string piece = savedPiece(*cartridge);

  Cartridge* fresh;
  const std::unique_ptr<System> freshSystem = onBus(data, size, type, fresh);
  check(freshSystem != nullptr);
  Deserializer in(piece);
  check(fresh->load(in) && in.atEnd());
  check(savedPiece(*fresh) == piece);
}

void runConsole(const uInt8* data, uInt32 size, const char* type, const char* cpu) {
  Properties props;
  props.set(Properties::Cartridge_Type, type);
  FuzzMachine machine(data, size, props, cpu);
  if (machine.isValid()) machine.runPaced(FuzzMachine::paceOf(data, size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  RandomGenerator::setSeed(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const uInt32 imageSize = static_cast<uInt32>(size);
  const uInt8 first = byteAt(data, imageSize, 0);
  const uInt8 second = byteAt(data, imageSize, 1);
  const char* type = kTypes[first % std::size(kTypes)];
  exercise(data, imageSize, busType(data, imageSize, type));
  if (second % std::size(kTypes) != first % std::size(kTypes))
    exercise(data, imageSize, busType(data, imageSize, kTypes[second % std::size(kTypes)]));
  runConsole(data, imageSize, type, first & 0x80 ? "low" : "high");
  return 0;
}
