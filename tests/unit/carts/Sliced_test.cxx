#include <gtest/gtest.h>

#include <vector>

#include "Cart3E.hxx"
#include "Cart3F.hxx"
#include "CartBus.hxx"
#include "CartE0.hxx"
#include "CartFE.hxx"
#include "CartUA.hxx"

namespace {

TEST(CartridgeE0, SegmentsAndHotSpots) {
  const std::vector<uInt8> image = patternImage(8192);
  CartBus bus(new CartridgeE0(image.data(), 8192));
  auto slice = [&](int s, uInt16 offset) { return image[s * 1024 + offset]; };
  EXPECT_EQ(bus.read(0x1000), slice(4, 0));
  EXPECT_EQ(bus.read(0x1400), slice(5, 0));
  EXPECT_EQ(bus.read(0x1800), slice(6, 0));
  EXPECT_EQ(bus.read(0x1C00), slice(7, 0));
  struct Case {
    uInt16 hotSpot;
    uInt16 segmentStart;
    int slice;
  } cases[] = {{0x1FE3, 0x1000, 3}, {0x1FE8, 0x1400, 0}, {0x1FEF, 0x1400, 7},
               {0x1FF2, 0x1800, 2}, {0x1FF7, 0x1800, 7}, {0x1FE0, 0x1000, 0}};
  for (const Case& c : cases) {
    // The read answers from segment 3, which always shows slice 7.
    EXPECT_EQ(bus.read(c.hotSpot), slice(7, c.hotSpot & 0x3FF)) << std::hex << c.hotSpot;
    EXPECT_EQ(bus.read(c.segmentStart + 0x123), slice(c.slice, 0x123)) << std::hex << c.hotSpot;
  }
  bus.write(0xFFE5, 0); // a write to a mirror switches too
  EXPECT_EQ(bus.read(0x1000), slice(5, 0));
  bus.read(0x1FF8); // past the hot spots: nothing changes
  EXPECT_EQ(bus.read(0x1800), slice(7, 0));
  EXPECT_TRUE(bus.cart->patchRom(0x1001, 0x99));
  EXPECT_EQ(bus.read(0x1001), 0x99);
  int size = 0;
  EXPECT_EQ(bus.cart->romImage(size)[5 * 1024 + 1], 0x99);
  EXPECT_EQ(size, 8192);
  bus.system.reset();
  EXPECT_EQ(bus.read(0x1000), slice(4, 0));
}

TEST(CartridgeFE, AddressLineA13ChoosesTheBank) {
  const std::vector<uInt8> image = patternImage(8192);
  CartBus bus(new CartridgeFE(image.data(), 8192));
  struct Case {
    uInt16 address;
    uInt32 imageOffset;
  } cases[] = {{0xF123, 0x123}, {0xD123, 0x1123}, {0x3FFF, 0xFFF}, {0x1000, 0x1000}};
  for (const Case& c : cases)
    EXPECT_EQ(bus.read(c.address), image[c.imageOffset]);
  EXPECT_TRUE(bus.cart->patchRom(0xD123, 0x42));
  EXPECT_EQ(bus.read(0xD123), 0x42);
  EXPECT_EQ(bus.read(0xF123), image[0x123]);
}

TEST(CartridgeUA, HotSpotsInTheTiaRangeStillReachTheTia) {
  const std::vector<uInt8> image = patternImage(8192);
  CartBus bus(new CartridgeUA(image.data(), 8192));
  EXPECT_EQ(bus.cart->currentBank(), 0);
  EXPECT_EQ(bus.read(0x1000), image[0]);
  EXPECT_EQ(bus.read(0x0240), 0xA0); // the TIA's answer for 0x0240 ...
  EXPECT_EQ(bus.tia->lastPeek, 0x0240);
  EXPECT_EQ(bus.cart->currentBank(), 1); // ... and the switch
  EXPECT_EQ(bus.read(0x1000), image[4096]);
  bus.write(0x0220, 0x33);
  EXPECT_EQ(bus.cart->currentBank(), 0);
  EXPECT_EQ(bus.tia->lastPoke, 0x0220);
  EXPECT_EQ(bus.tia->lastValue, 0x33);
  EXPECT_EQ(bus.read(0x0209), 0xA9); // other addresses of the pages: the TIA alone
  EXPECT_EQ(bus.read(0x2240), 0xA0); // a mirror of 0x0240
  EXPECT_EQ(bus.cart->currentBank(), 1);
  const int pokes = bus.tia->pokes;
  bus.write(0x1240, 0); // a window write is neither a hot spot nor a TIA write
  EXPECT_EQ(bus.tia->pokes, pokes);
  EXPECT_EQ(bus.cart->currentBank(), 1);
}

TEST(Cartridge3F, SlicesAndTheFixedLastSlice) {
  const std::vector<uInt8> image = patternImage(6144);
  CartBus bus(new Cartridge3F(image.data(), 6144));
  EXPECT_EQ(bus.cart->numberOfBanks(), 3);
  EXPECT_EQ(bus.read(0x1000), image[0]);
  EXPECT_EQ(bus.read(0x1800), image[4096]);
  EXPECT_EQ(bus.read(0x1FFF), image[6143]);
  struct Case {
    uInt16 address;
    uInt8 value;
    int slice;
  } cases[] = {{0x003F, 1, 1}, {0x003F, 5, 2}, {0x0000, 0, 0}, {0x0020, 2, 2}, {0x203F, 3, 0}};
  for (const Case& c : cases) {
    bus.write(c.address, c.value);
    EXPECT_EQ(bus.cart->currentBank(), c.slice) << c.address << " " << int(c.value);
    EXPECT_EQ(bus.read(0x1234), image[c.slice * 2048 + 0x234]);
    EXPECT_EQ(bus.read(0x1800), image[4096]);
    // The TIA still receives the write, with the low 12 bits of the address.
    EXPECT_EQ(bus.tia->lastPoke, c.address & 0xFFF);
    EXPECT_EQ(bus.tia->lastValue, c.value);
  }
}

TEST(Cartridge3F, OddSizedImagesNeverShowBytesPastTheirEnd) {
  // 5000 bytes: two whole slices; slice 2 would run past the end, so it wraps to 0.
  const std::vector<uInt8> image = patternImage(5000);
  CartBus bus(new Cartridge3F(image.data(), 5000));
  EXPECT_EQ(bus.cart->numberOfBanks(), 2);
  bus.write(0x003F, 2);
  EXPECT_EQ(bus.cart->currentBank(), 0);
  bus.write(0x003F, 1);
  EXPECT_EQ(bus.read(0x17FF), image[4095]);
  EXPECT_EQ(bus.read(0x1800), image[5000 - 2048]);
}

// The taken-over page 0x0000-0x003F still reads from the TIA: fire buttons and collisions.
TEST(TakenOverTiaPage, ReadsArePassedOnToTheTia) {
  const std::vector<uInt8> image = patternImage(8192);
  Cartridge* carts[] = {new Cartridge3F(image.data(), 8192), new Cartridge3E(image.data(), 8192)};
  for (Cartridge* cart : carts) {
    CartBus bus(cart);
    for (uInt16 address : {0x000C, 0x0002, 0x003F, 0x0000}) {
      EXPECT_EQ(bus.read(address), 0xA0 + (address & 0x1F)) << cart->name();
      EXPECT_EQ(bus.tia->lastPeek, address);
    }
    const int bank = cart->currentBank();
    bus.read(0x003F); // a read is not a bank switch
    EXPECT_EQ(cart->currentBank(), bank);
  }
}

TEST(Cartridge3E, RamBanksAndRomSlices) {
  const std::vector<uInt8> image = patternImage(8192);
  CartBus bus(new Cartridge3E(image.data(), 8192));
  EXPECT_EQ(bus.cart->numberOfBanks(), 4);
  int size = -1;
  EXPECT_EQ(bus.cart->getRamBlock(size), nullptr);
  EXPECT_EQ(size, 0);
  bus.write(0x003E, 0x02);
  EXPECT_EQ(bus.cart->currentBank(), 258);
  EXPECT_EQ(bus.tia->lastPoke, 0x03E);
  bus.write(0x1400, 0x12); // write port
  bus.write(0x17FF, 0x34);
  EXPECT_EQ(bus.read(0x1000), 0x12); // read port
  EXPECT_EQ(bus.read(0x13FF), 0x34);
  EXPECT_EQ(bus.read(0x1400), 0x12); // a read of the write port shows the RAM byte
  bus.write(0x1000, 0x99);           // a write to the read port is ignored
  EXPECT_EQ(bus.read(0x1000), 0x12);
  EXPECT_EQ(bus.read(0x1800), image[6144]);
  bus.write(0x003E, 0x23); // bank 0x23 & 0x1F = 3, empty of our bytes
  EXPECT_EQ(bus.cart->currentBank(), 259);
  bus.write(0x1400, 0x56);
  bus.write(0x003E, 0x02);
  EXPECT_EQ(bus.read(0x1000), 0x12);
  bus.write(0x003F, 0x00);
  EXPECT_EQ(bus.cart->currentBank(), 0);
  EXPECT_EQ(bus.read(0x1000), image[0]);
  bus.write(0x003F, 0x07); // 7 mod 4 slices
  EXPECT_EQ(bus.cart->currentBank(), 3);
  EXPECT_EQ(bus.read(0x1000), image[3 * 2048]);
  bus.write(0x003E, 0x03);
  EXPECT_TRUE(bus.cart->patchRom(0x1001, 0x77)); // with RAM selected: the RAM byte
  EXPECT_EQ(bus.read(0x1001), 0x77);
  bus.write(0x003F, 0x00);
  EXPECT_EQ(bus.read(0x1001), image[1]);
}

} // namespace
