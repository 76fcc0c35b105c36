#ifndef M6502BUS_HXX
#define M6502BUS_HXX

#include <cstdint>

#include "M6502.hxx"
#include "System.hxx"

// The bus as the running loop sees it. The clock, the data bus and the access counts live in
// locals while accesses hit memory; they are written out before a device is reached (devices
// read them, the Supercharger its counts) and the clock and data bus taken back after it (a
// write to WSYNC moves the clock). Only a device access can remap pages, so the tables are
// read afresh on every access but their addresses are kept.
struct M6502::Bus {
  Bus(M6502& cpu, System& system)
      : myCpu(cpu), mySystem(system), myPeeks(system.directPeeks()),
        myPokes(system.directPokes()), myCycles(system.cycles()),
        myDataBus(system.getDataBus()), myDistinct(cpu.myDistinctAccesses),
        myLastAddress(cpu.myLastAccessAddress) {}

  void countAccess(uInt16 address) {
    if (address != myLastAddress) countDistinct(address);
  }
  void countDistinct(uInt16 address) {
    ++myDistinct;
    myLastAddress = address;
  }

  uInt8 busRead(uInt16 address) {
    const std::uintptr_t* const direct = myPeeks[uInt32{address} >> System::kDirectShift];
    if (!direct) return readDevice(address);
    myDataBus = *reinterpret_cast<const uInt8*>(*direct + address);
    return static_cast<uInt8>(myDataBus);
  }
  void busWrite(uInt16 address, uInt8 value) {
    const std::uintptr_t* const direct = myPokes[uInt32{address} >> System::kDirectShift];
    if (!direct) return writeDevice(address, value);
    *reinterpret_cast<uInt8*>(*direct + address) = value;
    myDataBus = value;
  }
  uInt8 readDevice(uInt16 address) {
    leave();
    const uInt8 value = mySystem.peekDevice(address);
    enter();
    return value;
  }
  void writeDevice(uInt16 address, uInt8 value) {
    leave();
    mySystem.pokeDevice(address, value);
    enter();
  }

  // The locals written out to the bus and the CPU, and the clock and data bus taken back.
  void leave() {
    mySystem.setCycles(myCycles);
    mySystem.setDataBus(static_cast<uInt8>(myDataBus));
    myCpu.myDistinctAccesses = myDistinct;
    myCpu.myLastAccessAddress = myLastAddress;
  }
  void enter() {
    myCycles = mySystem.cycles();
    myDataBus = mySystem.getDataBus();
  }

  M6502& myCpu;
  System& mySystem;
  const std::uintptr_t* const* const myPeeks;
  const std::uintptr_t* const* const myPokes;
  uInt32 myCycles;
  // A word: see System's data bus.
  uInt32 myDataBus;
  uInt32 myDistinct;
  uInt16 myLastAddress;
};

#endif
