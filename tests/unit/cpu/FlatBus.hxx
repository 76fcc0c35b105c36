#ifndef TESTS_CPU_FLATBUS_HXX
#define TESTS_CPU_FLATBUS_HXX

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Device.hxx"
#include "M6502.hxx"
#include "M6502High.hxx"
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
    if (onAccess) onAccess(accesses.back());
    return memory[address];
  }
  void poke(uInt16 address, uInt8 value) override {
    accesses.push_back({address, value, true});
    memory[address] = value;
    if (onAccess) onAccess(accesses.back());
  }

  // Called after each recorded access (a device raising a request in mid-instruction).
  std::function<void(const Access&)> onAccess;

  std::vector<Access> accesses;
  uInt8 memory[0x10000] = {};

private:
  bool myRecord;
};

// Bytes to place in memory before a program runs.
using Cells = std::vector<std::pair<uInt16, uInt8>>;

struct Registers {
  uInt8 a = 0, x = 0, y = 0, sp = 0xFD, p = 0x20;
};

inline Registers regs(uInt8 a, uInt8 x, uInt8 y, uInt8 sp, uInt8 p) {
  Registers r;
  r.a = a;
  r.x = x;
  r.y = y;
  r.sp = sp;
  r.p = p;
  return r;
}

inline void setRegisters(M6502& cpu, const Registers& r) {
  cpu.A = r.a;
  cpu.X = r.x;
  cpu.Y = r.y;
  cpu.SP = r.sp;
  cpu.setStatusByte(r.p);
}

// A CPU of either variant on the flat bus.
template <class Cpu> struct FlatMachine {
  explicit FlatMachine(bool record = true, uInt16 addressBits = 16, uInt16 pageBits = 8)
      : system(addressBits, pageBits), ram(new FlatRam(record)), cpu(new Cpu(1)) {
    system.attach(ram);
    system.attach(static_cast<M6502*>(cpu));
  }
  void place(uInt16 address, const std::vector<uInt8>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i)
      ram->memory[(address + i) & 0xFFFF] = bytes[i];
  }
  // Places a program at address and points the reset vector at it, then resets.
  void load(uInt16 address, const std::vector<uInt8>& program) {
    place(address, program);
    place(0xFFFC, {static_cast<uInt8>(address), static_cast<uInt8>(address >> 8)});
    system.reset();
    ram->accesses.clear();
  }
  // The cells filled, the program loaded as load() does, then the registers set.
  void start(const Cells& cells, uInt16 address, const std::vector<uInt8>& program,
             const Registers& registers) {
    for (const auto& cell : cells)
      ram->memory[cell.first] = cell.second;
    load(address, program);
    setRegisters(*cpu, registers);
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

template <class Cpu> constexpr bool isHigh() {
  return std::is_same<Cpu, M6502High>::value;
}

// Names typed tests after the variant: "CpuBus/M6502High.AccessLists".
struct VariantName {
  template <class Cpu> static std::string GetName(int) {
    return isHigh<Cpu>() ? "M6502High" : "M6502Low";
  }
};

#endif
