#ifndef M6502BUS_HXX
#define M6502BUS_HXX

#include <cstdint>

#include "M6502.hxx"
#include "System.hxx"

// The bus as the running loop sees it: the hot tables, at a constant distance from the bus's
// address, indexed by a constant shift; the clock, the data bus and the access counts
// are the bus's and the CPU's own words, which devices read during an access.
struct M6502::Bus {
  Bus(M6502& cpu, System& system)
      : mySystem(system), myCycles(system.clockWord()),
        myDataBus(system.dataBusWord()), myDistinct(cpu.myDistinctAccesses),
        myLastAddress(cpu.myLastAccessAddress) {}

  void countAccess(uInt16 address) {
    if (address != myLastAddress) countDistinct(address);
  }
  void countDistinct(uInt16 address) {
    ++myDistinct;
    myLastAddress = address;
  }

  uInt8 busRead(uInt16 address) {
    // The address widened once serves the index and the byte.
    const std::uintptr_t at = address;
    const std::uintptr_t entry = at >> System::kDirectShift;
    const std::uintptr_t* const direct = mySystem.hotTables().peeks[entry];
    if (!direct) return readDevice(entry, address);
    myDataBus = *reinterpret_cast<const uInt8*>(*direct + at);
    return static_cast<uInt8>(myDataBus);
  }
  void busWrite(uInt16 address, uInt8 value) {
    const std::uintptr_t at = address;
    const std::uintptr_t entry = at >> System::kDirectShift;
    const std::uintptr_t* const direct = mySystem.hotTables().pokes[entry];
    if (!direct) return writeDevice(entry, address, value);
    *reinterpret_cast<uInt8*>(*direct + at) = value;
    myDataBus = value;
  }
  // An opcode read, which also gives the direct base of its 64 bytes (0 for a device): the
  // bytes after the opcode, read before any other access of the instruction can remap the
  // bus, need no lookup while they lie in the same 64 bytes.
  uInt8 busReadOpcode(uInt16 address, std::uintptr_t& codeBase) {
    const std::uintptr_t at = address;
    const std::uintptr_t entry = at >> System::kDirectShift;
    const std::uintptr_t* const direct = mySystem.hotTables().peeks[entry];
    if (!direct) {
      codeBase = 0;
      return readDevice(entry, address);
    }
    codeBase = *direct;
    // Never 0 (the bus maps no memory below 64 KB): the direct copy of the dispatch then
    // knows its operand reads are direct.
#if defined(__GNUC__)
    if (codeBase == 0) __builtin_unreachable();
#endif
    myDataBus = *reinterpret_cast<const uInt8*>(codeBase + at);
    return static_cast<uInt8>(myDataBus);
  }
  // Past the 64 bytes' end the base is dropped, so a later byte is read through its own entry.
  uInt8 busReadFollowing(uInt16 address, std::uintptr_t& codeBase) {
    constexpr uInt32 kInBlock = (1u << System::kDirectShift) - 1;
    if (!codeBase || (address & kInBlock) == 0) {
      codeBase = 0;
      return busRead(address);
    }
    myDataBus = *reinterpret_cast<const uInt8*>(codeBase + address);
    return static_cast<uInt8>(myDataBus);
  }
  // The device of the entry the direct lookup missed, by the same index.
  uInt8 readDevice(std::uintptr_t entry, uInt16 address) {
    const uInt8 result = mySystem.hotTables().devices[entry]->peek(address);
    myDataBus = result;
    return result;
  }
  void writeDevice(std::uintptr_t entry, uInt16 address, uInt8 value) {
    mySystem.hotTables().devices[entry]->poke(address, value);
    myDataBus = value;
  }

  System& mySystem;
  uInt32& myCycles;
  // A word: see System's data bus.
  uInt32& myDataBus;
  uInt32& myDistinct;
  uInt16& myLastAddress;
};

#endif
