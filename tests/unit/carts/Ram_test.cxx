#include <gtest/gtest.h>

#include <vector>

#include "CartBus.hxx"
#include "CartCV.hxx"
#include "CartE7.hxx"
#include "CartMC.hxx"
#include "Random.hxx"

namespace {

TEST(CartridgeE7, SlicesRamAndRamBlocks) {
  const std::vector<uInt8> image = patternImage(16384);
  CartBus bus(new CartridgeE7(image.data(), 16384));
  auto slice = [&](int s, uInt16 offset) { return image[s * 2048 + offset]; };
  EXPECT_EQ(bus.cart->currentBank(), 0);
  EXPECT_EQ(bus.cart->numberOfBanks(), 8);
  EXPECT_EQ(bus.read(0x1000), slice(0, 0));
  EXPECT_EQ(bus.read(0x1A00), slice(7, 0x200));
  EXPECT_EQ(bus.read(0x1FE3), slice(7, 0x7E3)); // selects slice 3, answers from slice 7
  EXPECT_EQ(bus.read(0x1123), slice(3, 0x123));
  bus.read(0x1FE7); // slice 7: the 1 KB RAM
  bus.write(0x1000, 0x11);
  bus.write(0x13FF, 0x22);
  EXPECT_EQ(bus.read(0x1400), 0x11);
  EXPECT_EQ(bus.read(0x17FF), 0x22);
  EXPECT_EQ(bus.read(0x1001), slice(7, 0x001)); // the write port reads as slice 7's ROM
  bus.read(0x1FE9);                             // RAM block 1
  bus.write(0x1800, 0x33);
  EXPECT_EQ(bus.read(0x1900), 0x33);
  int size = 0;
  const uInt8* ram = bus.cart->getRamBlock(size);
  EXPECT_EQ(size, 2048);
  EXPECT_EQ(ram[0], 0x11);
  EXPECT_EQ(ram[1023], 0x22);
  EXPECT_EQ(ram[1024 + 256], 0x33);
  bus.write(0x1FEB, 0); // block 3, by a write
  bus.write(0x18FF, 0x44);
  EXPECT_EQ(ram[1024 + 3 * 256 + 255], 0x44);
  bus.read(0x1FEC); // past the block hot spots: nothing
  EXPECT_EQ(bus.read(0x19FF), 0x44);
  bus.system.reset();
  EXPECT_EQ(bus.cart->currentBank(), 0);
  bus.write(0x1800, 0x5E); // RAM block 0 again
  EXPECT_EQ(ram[1024], 0x5E);
}

TEST(CartridgeCV, RomRamAndTheInitialRamOfLongImages) {
  const std::vector<uInt8> image = patternImage(4096);
  CartBus bus(new CartridgeCV(image.data(), 4096));
  EXPECT_EQ(bus.read(0x1800), image[2048]);
  EXPECT_EQ(bus.read(0x1FFF), image[4095]);
  for (uInt16 offset : {0x000, 0x3FF})
    EXPECT_EQ(bus.read(0x1000 + offset), image[offset]);
  bus.write(0x1400 + 0x10, 0x5A); // write port
  EXPECT_EQ(bus.read(0x1010), 0x5A);
  EXPECT_EQ(bus.read(0x1410), image[2048 + 0x410]); // the write port reads as the ROM
  bus.write(0x1010, 0x00);                          // the read port ignores writes
  EXPECT_EQ(bus.read(0x1010), 0x5A);
  EXPECT_EQ(bus.read(0x17F0), image[2048 + 0x7F0]);
}

TEST(CartridgeRam, StartsWithTheSameBytesAsEveryGenerator) {
  RandomGenerator::setSeed(4242);
  RandomGenerator random;
  std::vector<uInt8> expected(128);
  for (uInt8& byte : expected)
    byte = static_cast<uInt8>(random.next());
  const std::vector<uInt8> image = patternImage(16384);
  std::unique_ptr<Cartridge> carts[] = {
      std::unique_ptr<Cartridge>(new CartridgeE7(image.data(), 16384)),
      std::unique_ptr<Cartridge>(new CartridgeCV(image.data(), 2048)),
      std::unique_ptr<Cartridge>(new CartridgeMC(image.data(), 16384))};
  for (auto& cart : carts) {
    int size = 0;
    const uInt8* ram = cart->getRamBlock(size);
    ASSERT_GE(size, 128);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), ram)) << cart->name();
  }
}

struct McBus : CartBus {
  McBus(const std::vector<uInt8>& image) : CartBus(new CartridgeMC(image.data(), image.size())) {}
};

TEST(CartridgeMC, BlockRegistersRamAndTheSlot3Lock) {
  std::vector<uInt8> image = patternImage(131072);
  McBus bus(image);
  auto block = [&](int b, uInt16 offset) { return image[b * 1024 + offset]; };
  // Power-on: every slot shows ROM block 127.
  EXPECT_EQ(bus.read(0x1000), block(127, 0));
  bus.write(0x003E, 0x85); // slot 2 = ROM block 5; the TIA sees the write too
  EXPECT_EQ(bus.tia->lastPoke, 0x003E);
  EXPECT_EQ(bus.read(0x1812), block(5, 0x012));
  bus.write(0x003C, 0x03); // slot 0 = RAM block 3
  bus.write(0x1010, 0xC3); // lower 512 bytes: write port
  EXPECT_EQ(bus.read(0x1210), 0xC3);
  int size = 0;
  uInt8* ram = bus.cart->getRamBlock(size);
  EXPECT_EQ(size, 32768);
  EXPECT_EQ(ram[3 * 512 + 0x010], 0xC3);
  EXPECT_EQ(bus.read(0x1010), 0); // reading the write port stores 0
  EXPECT_EQ(ram[3 * 512 + 0x010], 0);
  bus.write(0x1210, 0x77); // the read port ignores writes
  EXPECT_EQ(ram[3 * 512 + 0x010], 0);
  // The reset vector forces the image's last block into slot 3 until 0x1000-0x1BFF is touched.
  bus.write(0x003F, 0x02); // slot 3 = RAM block 2
  bus.write(0x1C05, 0x66);
  EXPECT_EQ(ram[2 * 512 + 5], 0x66);
  bus.read(0x1FFC);
  EXPECT_EQ(bus.read(0x1E05), block(127, 0x205));
  const uInt8 untouched = ram[2 * 512 + 6];
  bus.write(0x1C06, static_cast<uInt8>(untouched + 1)); // slot 3 forced: no RAM write
  EXPECT_EQ(ram[2 * 512 + 6], untouched);
  bus.read(0x1FF0);
  EXPECT_EQ(bus.read(0x1E05), block(127, 0x205)); // still forced
  bus.read(0x1BFF);
  EXPECT_EQ(bus.read(0x1E05), 0x66); // released: RAM block 2's read port
}

TEST(CartridgeMC, TiaPageReadsReachTheTiaAndItsWritesStayOutOfRam) {
  const std::vector<uInt8> image = patternImage(65536);
  McBus bus(image);
  EXPECT_EQ(bus.read(0x000C), 0xAC);
  EXPECT_EQ(bus.tia->lastPeek, 0x000C);
  bus.write(0x003C, 0x00); // slot 0 = RAM block 0
  int size = 0;
  uInt8* ram = bus.cart->getRamBlock(size);
  const uInt8 before = ram[0x002];
  bus.write(0x0002, static_cast<uInt8>(before + 1)); // WSYNC: the TIA's, not the RAM's
  EXPECT_EQ(ram[0x002], before);
  EXPECT_EQ(bus.tia->lastPoke, 0x0002);
  int romSize = 0;
  const uInt8* rom = bus.cart->romImage(romSize);
  EXPECT_EQ(romSize, 131072);
  EXPECT_EQ(rom[0], 0); // zero fill before the image
  EXPECT_EQ(rom[65536], image[0]);
  EXPECT_FALSE(bus.cart->patchRom(0x1000, 1));
}

} // namespace
