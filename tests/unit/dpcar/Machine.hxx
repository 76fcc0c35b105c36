#ifndef TESTS_DPCAR_MACHINE_HXX
#define TESTS_DPCAR_MACHINE_HXX

#include "Cart.hxx"
#include "M6502High.hxx"
#include "System.hxx"
#include "shared/TestDevices.hxx"

// The RIOT's 128 bytes of RAM on its pages (A12 low, A7 high, A9 low), served directly.
class RiotRam : public Device {
public:
  const char* name() const override { return "RiotRam"; }
  void reset() override {}
  void install(System& system) override {
    mySystem = &system;
    for (uInt32 address = 0; address < 0x2000; address += 64)
      if ((address & 0x1280) == 0x0080)
        system.setPageAccess(address >> 6, {ram + (address & 0x7F), ram + (address & 0x7F), this});
  }
  bool save(Serializer&) override { return true; }
  bool load(Deserializer&) override { return true; }
  uInt8 peek(uInt16 address) override { return ram[address & 0x7F]; }
  void poke(uInt16 address, uInt8 value) override { ram[address & 0x7F] = value; }

  uInt8 ram[128] = {};
};

// Stands in for the TIA (A12 and A7 low): reads give 0, writes are counted and dropped.
class TiaSink : public TiaStandIn {
public:
  const char* name() const override { return "TiaSink"; }
  uInt8 peek(uInt16) override { return 0; }
  void poke(uInt16, uInt8) override { ++writes; }

  long writes = 0;
};

// The console's bus: CPU, RIOT RAM, TIA stand-in and the cartridge, attached in that order.
struct Machine {
  explicit Machine(Cartridge* cartridge)
      : system(13, 6), cpu(new M6502High(1)), riot(new RiotRam), tia(new TiaSink), cart(cartridge) {
    system.attach(static_cast<M6502*>(cpu));
    system.attach(riot);
    system.attach(tia);
    system.attach(cart);
    system.reset();
  }
  uInt8 ram(uInt16 address) const { return riot->ram[address & 0x7F]; }
  // Runs instructions until the byte at done holds the marker, at most limit of them.
  bool runUntil(uInt16 done, uInt8 marker, uInt32 limit) {
    for (uInt32 run = 0; run < limit && ram(done) != marker; run += 100)
      cpu->execute(100);
    return ram(done) == marker;
  }

  System system;
  M6502High* cpu;
  RiotRam* riot;
  TiaSink* tia;
  Cartridge* cart;
};

#endif
