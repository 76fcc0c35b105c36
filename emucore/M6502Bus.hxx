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
