#ifndef DEVICE_HXX
#define DEVICE_HXX

#include "bspf.hxx"

class System;
class Serializer;
class Deserializer;

// A chip or cartridge on the bus. On install it claims its pages; afterwards the CPU reaches
// it through the pages' direct pointers or through peek and poke.
class Device {
public:
  Device() = default;
  virtual ~Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  virtual const char* name() const = 0;
  virtual void reset() = 0;
  // The bus's cycle counter is about to be rebased to 0.
  virtual void onCyclesReset() {}
  virtual void install(System& system) = 0;
  virtual bool save(Serializer& out) = 0;
  virtual bool load(Deserializer& in) = 0;
  virtual uInt8 peek(uInt16 address) = 0;
  virtual void poke(uInt16 address, uInt8 value) = 0;
  // The system cycles from now during which every read of the address would return a value
  // other than 0 and change nothing: a processor waiting for that value may skip those reads.
  virtual uInt32 quietNonzeroReads(uInt16 /*address*/) const { return 0; }
  virtual uInt8* getRamBlock(int& size) {
    size = 0;
    return nullptr;
  }

protected:
  System* mySystem = nullptr;
};

#endif
