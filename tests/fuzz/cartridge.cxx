// Cartridge images: arbitrary bytes (of any size; a plain file gives up to 512 KB) made into a
// cartridge of the detected type and of every type string, each put on a bus, swept with reads and
// writes of every address it answers and saved and restored. Then the bytes run as a program: a
// console on the detected type and one on the type (and CPU variant) the first byte picks, a few
// frames each.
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
std::unique_ptr<System> onBus(const uInt8* data, uInt32 size, const char* type,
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

// Reads and writes every cartridge address and the zero-page area the "3F" and "3E" schemes
// watch, with values taken from the image, then checks that the state piece survives a round
// trip: it loads into a fresh cartridge of the same type, which then saves the same bytes.
void exercise(const uInt8* data, uInt32 size, const char* type) {
  Cartridge* cartridge;
  const std::unique_ptr<System> system = onBus(data, size, type, cartridge);
  if (!system) return;
  for (uInt32 address = 0x1000; address < 0x2000; ++address)
    system->peek(static_cast<uInt16>(address));
  for (uInt32 address = 0; address < 0x2000; address = address == 0x3F ? 0x1000 : address + 1)
    system->poke(static_cast<uInt16>(address), size > 0 ? data[address % size] : 0);
  for (uInt32 address = 0x1FFF; address >= 0x1000; --address)
    system->peek(static_cast<uInt16>(address));
  const std::string piece = savedPiece(*cartridge);

  Cartridge* fresh;
  const std::unique_ptr<System> freshSystem = onBus(data, size, type, fresh);
  check(freshSystem != nullptr);
  Deserializer in(piece);
  check(fresh->load(in) && in.atEnd());
  check(savedPiece(*fresh) == piece);
}

constexpr int kFrames = 2;

void runConsole(const uInt8* data, uInt32 size, const char* type, const char* cpu) {
  Properties props;
  props.set(Properties::Cartridge_Type, type);
  FuzzMachine machine(data, size, props, cpu);
  if (machine.isValid()) machine.runFrames(kFrames);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  RandomGenerator::setSeed(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const uInt32 imageSize = static_cast<uInt32>(size);
  for (const char* type : kTypes)
    exercise(data, imageSize, type);
  runConsole(data, imageSize, "AUTO-DETECT", "high");
  if (size > 0 && data[0] % std::size(kTypes) != 0)
    runConsole(data, imageSize, kTypes[data[0] % std::size(kTypes)],
               data[0] & 0x80 ? "low" : "high");
  return 0;
}
