#ifndef CARTBUS_HXX
#define CARTBUS_HXX

#include <memory>
#include <vector>

#include "Cart.hxx"
#include "System.hxx"
#include "shared/TestDevices.hxx"

// Stands in for the TIA on every page with A12 and A7 low: a read answers 0xA0 + (address &
// 0x1F), and the last write is recorded with the address the device received.
class FakeTia : public TiaStandIn {
public:
  const char* name() const override { return "FakeTia"; }
  uInt8 peek(uInt16 address) override {
    lastPeek = address;
    return static_cast<uInt8>(0xA0 + (address & 0x1F));
  }
  void poke(uInt16 address, uInt8 value) override {
    lastPoke = address;
    lastValue = value;
    ++pokes;
  }

  int lastPeek = -1, lastPoke = -1, lastValue = -1, pokes = 0;
};

// A bus with the fake TIA installed before the cartridge, as the console orders them.
struct CartBus {
  explicit CartBus(Cartridge* cartridge) : system(13, 6), tia(new FakeTia), cart(cartridge) {
    system.attach(tia);
    system.attach(cart);
  }
  uInt8 read(uInt16 address) { return system.peek(address); }
  void write(uInt16 address, uInt8 value) { system.poke(address, value); }

  System system;
  FakeTia* tia;
  Cartridge* cart;
};

// An image whose bytes differ from page to page and never contain 0x84, 0x85 or 0x86 (so no
// accidental zero-page store pairs of STY, STA or STX); byte i is a fixed pseudo-random function
// of i.
inline std::vector<uInt8> patternImage(uInt32 size, uInt32 salt = 1) {
  std::vector<uInt8> image(size);
  uInt32 value = 12345 + salt * 7919;
  for (uInt8& byte : image) {
    value = value * 1103515245u + 12345u;
    byte = static_cast<uInt8>(value >> 16);
    if (byte >= 0x84 && byte <= 0x86) byte = 0x83;
  }
  return image;
}

#endif
