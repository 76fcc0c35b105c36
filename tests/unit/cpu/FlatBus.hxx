#ifndef TESTS_CPU_FLATBUS_HXX
#define TESTS_CPU_FLATBUS_HXX

#include <memory>
#include <vector>

#include "Device.hxx"
#include "M6502.hxx"
#include "System.hxx"

// 64 KB of RAM filling a 16-bit bus: served through direct page pointers, or through peek and
// poke with every access recorded.
class FlatRam : public Device {
public:
  struct Access {
    uInt16 address;
    uInt8 value;
    bool write;
    bool operator==(const Access& other) const {
      return address == other.address && value == other.value && write == other.write;
    }
  };

  explicit FlatRam(bool record) : myRecord(record) {}

  const char* name() const override { return "FlatRam"; }
  void reset() override {}
  void install(System& system) override {
    mySystem = &system;
    for (uInt32 page = 0; page < system.numberOfPages(); ++page) {
      uInt8* base = myRecord ? nullptr : memory + (page << system.pageShift());
      system.setPageAccess(static_cast<uInt16>(page), {base, base, this});
    }
  }
  bool save(Serializer&) override { return true; }
  bool load(Deserializer&) override { return true; }
  uInt8 peek(uInt16 address) override {
    accesses.push_back({address, memory[address], false});
    return memory[address];
  }
  void poke(uInt16 address, uInt8 value) override {
    accesses.push_back({address, value, true});
    memory[address] = value;
  }

  std::vector<Access> accesses;
  uInt8 memory[0x10000] = {};

private:
  bool myRecord;
};

// A CPU of either variant on the flat bus.
template <class Cpu> struct FlatMachine {
  explicit FlatMachine(bool record = true)
      : system(16, 8), ram(new FlatRam(record)), cpu(new Cpu(1)) {
    system.attach(ram);
    system.attach(static_cast<M6502*>(cpu));
  }
  // Places a program at address and points the reset vector at it, then resets.
  void load(uInt16 address, const std::vector<uInt8>& program) {
    for (size_t i = 0; i < program.size(); ++i)
      ram->memory[(address + i) & 0xFFFF] = program[i];
    ram->memory[0xFFFC] = static_cast<uInt8>(address);
    ram->memory[0xFFFD] = static_cast<uInt8>(address >> 8);
    system.reset();
    ram->accesses.clear();
  }
  // Runs one instruction; the system cycles it took.
  uInt32 step() {
    const uInt32 before = system.cycles();
    cpu->execute(1);
    return system.cycles() - before;
  }

  System system;
  FlatRam* ram;
  Cpu* cpu;
};

#endif
