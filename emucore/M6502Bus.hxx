#ifndef M6502BUS_HXX
#define M6502BUS_HXX

#include <cstdint>

#include "M6502.hxx"
#include "System.hxx"

// The bus as the running loop sees it: the direct table's address kept in a local (the table
// never moves) and indexed by a constant shift; the clock, the data bus and the access counts
// are the bus's and the CPU's own words, which devices read during an access.
struct M6502::Bus {
  Bus(M6502& cpu, System& system)
      : mySystem(system), myDirect(system.directTable()), myCycles(system.clockWord()),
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
    const std::uintptr_t* const direct = myDirect[uInt32{address} >> System::kDirectShift];
    if (!direct) return readDevice(address);
    myDataBus = *reinterpret_cast<const uInt8*>(*direct + address);
    return static_cast<uInt8>(myDataBus);
  }
  void busWrite(uInt16 address, uInt8 value) {
    const std::uintptr_t* const direct =
        myDirect[System::kDirectEntries + (uInt32{address} >> System::kDirectShift)];
    if (!direct) return writeDevice(address, value);
    *reinterpret_cast<uInt8*>(*direct + address) = value;
    myDataBus = value;
  }
  uInt8 readDevice(uInt16 address) { return mySystem.peekDevice(address); }
  void writeDevice(uInt16 address, uInt8 value) { mySystem.pokeDevice(address, value); }

  System& mySystem;
  const std::uintptr_t* const* const myDirect;
  uInt32& myCycles;
  // A word: see System's data bus.
  uInt32& myDataBus;
  uInt32& myDistinct;
  uInt16& myLastAddress;
};

#endif
