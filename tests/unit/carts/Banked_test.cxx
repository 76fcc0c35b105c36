#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CartBus.hxx"
#include "CartF4.hxx"
#include "CartF4SC.hxx"
#include "CartF6.hxx"
#include "CartF6SC.hxx"
#include "CartF8.hxx"
#include "CartF8SC.hxx"
#include "CartFASC.hxx"
#include "CartMB.hxx"

namespace {

// Schemes that show one whole 4 KB bank, chosen by an access to one of a run of hot spots.
struct BankScheme {
  const char* name;
  std::function<Cartridge*(const uInt8*, uInt32)> make;
  uInt32 romSize;
  int banks, startBank;
  uInt16 firstHotSpot; // selects bank 0; the next ones select 1, 2, ...
  uInt16 directOffset; // an offset served by direct pages (above any RAM ports)
};

template <class C> Cartridge* make(const uInt8* image, uInt32 size) {
  return new C(image, size);
}

const BankScheme kSchemes[] = {
    {"F8", make<CartridgeF8>, 8192, 2, 1, 0x1FF8, 0x000},
    {"F6", make<CartridgeF6>, 16384, 4, 0, 0x1FF6, 0x000},
    {"F4", make<CartridgeF4>, 32768, 8, 7, 0x1FF4, 0x000},
    {"F8SC", make<CartridgeF8SC>, 8192, 2, 1, 0x1FF8, 0x100},
    {"F6SC", make<CartridgeF6SC>, 16384, 4, 0, 0x1FF6, 0x100},
    {"F4SC", make<CartridgeF4SC>, 32768, 8, 7, 0x1FF4, 0x100},
    {"FASC", make<CartridgeFASC>, 12288, 3, 2, 0x1FF8, 0x200},
};

TEST(BankSchemes, StartBankAndEveryHotSpot) {
  for (const BankScheme& s : kSchemes) {
    const std::vector<uInt8> image = patternImage(s.romSize);
    CartBus bus(s.make(image.data(), s.romSize));
    auto shows = [&](int bank, uInt16 offset) { return image[bank * 4096 + offset]; };
    EXPECT_EQ(bus.cart->numberOfBanks(), s.banks) << s.name;
    EXPECT_EQ(bus.cart->currentBank(), s.startBank) << s.name;
    EXPECT_EQ(bus.read(0x1000 + s.directOffset), shows(s.startBank, s.directOffset)) << s.name;
    EXPECT_EQ(bus.read(0x1FFC), shows(s.startBank, 0xFFC)) << s.name;
    for (int bank = 0; bank < s.banks; ++bank) {
      const uInt16 hotSpot = static_cast<uInt16>(s.firstHotSpot + bank);
      // A read switches first and answers from the new bank.
      EXPECT_EQ(bus.read(hotSpot), shows(bank, hotSpot & 0xFFF)) << s.name << " bank " << bank;
      EXPECT_EQ(bus.cart->currentBank(), bank) << s.name;
      EXPECT_EQ(bus.read(0x1800), shows(bank, 0x800)) << s.name;
      EXPECT_EQ(bus.read(0x1FC0), shows(bank, 0xFC0)) << s.name;
      // A write to a mirror switches the same way.
      bus.write(static_cast<uInt16>(0xF000 | (s.firstHotSpot + s.startBank)), 0);
      EXPECT_EQ(bus.cart->currentBank(), s.startBank) << s.name;
      bus.write(static_cast<uInt16>(0xD000 | hotSpot), 0x77);
      EXPECT_EQ(bus.cart->currentBank(), bank) << s.name;
    }
    // Neighbours of the run are not hot spots.
    const int before = bus.cart->currentBank();
    bus.read(static_cast<uInt16>(s.firstHotSpot - 1));
    bus.read(static_cast<uInt16>(s.firstHotSpot + s.banks));
    EXPECT_EQ(bus.cart->currentBank(), before) << s.name;
    bus.system.reset();
    EXPECT_EQ(bus.cart->currentBank(), s.startBank) << s.name;
  }
}

TEST(BankSchemes, PatchRomChangesTheCurrentBanksByte) {
  for (const BankScheme& s : kSchemes) {
    const std::vector<uInt8> image = patternImage(s.romSize);
    CartBus bus(s.make(image.data(), s.romSize));
    bus.read(s.firstHotSpot); // bank 0
    const uInt16 address = static_cast<uInt16>(0x1800 + s.directOffset);
    EXPECT_TRUE(bus.cart->patchRom(address, static_cast<uInt8>(~image[0x800 + s.directOffset])));
    EXPECT_EQ(bus.read(address), static_cast<uInt8>(~image[0x800 + s.directOffset])) << s.name;
    int size = 0;
    EXPECT_EQ(bus.cart->romImage(size)[0x800 + s.directOffset], bus.read(address));
    EXPECT_EQ(size, static_cast<int>(s.romSize));
    bus.read(static_cast<uInt16>(s.firstHotSpot + 1)); // the other banks keep their bytes
    EXPECT_EQ(bus.read(address), image[4096 + 0x800 + s.directOffset]) << s.name;
  }
}

// The RAM-carrying ones: write port at 0x1000, read port just above it.
TEST(BankSchemes, CartridgeRamPorts) {
  struct Case {
    const char* name;
    std::function<Cartridge*(const uInt8*, uInt32)> make;
    uInt32 romSize;
    uInt16 ramSize;
  } cases[] = {{"F8SC", make<CartridgeF8SC>, 8192, 128},
               {"F6SC", make<CartridgeF6SC>, 16384, 128},
               {"F4SC", make<CartridgeF4SC>, 32768, 128},
               {"FASC", make<CartridgeFASC>, 12288, 256}};
  for (const Case& c : cases) {
    const std::vector<uInt8> image = patternImage(c.romSize);
    CartBus bus(c.make(image.data(), c.romSize));
    const uInt16 readPort = static_cast<uInt16>(0x1000 + c.ramSize);
    const uInt16 last = static_cast<uInt16>(c.ramSize - 1);
    bus.write(0x1005, 0x55);
    bus.write(0xF000 + last, 0xAA);
    EXPECT_EQ(bus.read(readPort + 5), 0x55) << c.name;
    EXPECT_EQ(bus.read(readPort + last), 0xAA) << c.name;
    // Reading the write port shows the ROM and leaves the RAM alone.
    const int bank = bus.cart->currentBank();
    EXPECT_EQ(bus.read(0x1005), image[bank * 4096 + 5]) << c.name;
    EXPECT_EQ(bus.read(readPort + 5), 0x55) << c.name;
    // Writing the read port changes nothing.
    bus.write(readPort + 5, 0x11);
    EXPECT_EQ(bus.read(readPort + 5), 0x55) << c.name;
    int size = 0;
    const uInt8* ram = bus.cart->getRamBlock(size);
    EXPECT_EQ(size, c.ramSize) << c.name;
    EXPECT_EQ(ram[5], 0x55);
    EXPECT_EQ(ram[last], 0xAA);
  }
}

TEST(CartridgeMB, EveryAccessToTheHotSpotAdvances) {
  const std::vector<uInt8> image = patternImage(65536);
  CartBus bus(new CartridgeMB(image.data(), 65536));
  EXPECT_EQ(bus.cart->currentBank(), 1);
  EXPECT_EQ(bus.read(0x1000), image[4096]);
  for (int i = 0; i < 3; ++i)
    bus.read(0x1FF0);
  EXPECT_EQ(bus.cart->currentBank(), 4);
  EXPECT_EQ(bus.read(0x1000), image[4 * 4096]);
  bus.write(0xFFF0, 0);
  EXPECT_EQ(bus.cart->currentBank(), 5);
  bus.cart->selectBank(15);
  EXPECT_EQ(bus.read(0x1FF0), image[0xFF0]); // wraps to bank 0 and answers from it
  EXPECT_EQ(bus.cart->currentBank(), 0);
  bus.cart->selectBank(18);
  EXPECT_EQ(bus.cart->currentBank(), 2);
  EXPECT_EQ(bus.cart->numberOfBanks(), 16);
}

} // namespace
