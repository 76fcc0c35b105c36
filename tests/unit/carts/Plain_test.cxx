/*
 * Checks the schemes without bank switching through a real bus, and how fixed-size schemes fit
 * images of the wrong length. The bus tests compare reads at the edges of the window with the
 * source image; the last test inspects the ROM directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Cart2K.hxx"
#include "Cart4K.hxx"
#include "CartBus.hxx"
#include "CartF8.hxx"

namespace {

TEST(Cartridge2K, ShowsTheImageTwice) {
  const std::vector<uInt8> image = patternImage(2048);
  CartBus bus(new Cartridge2K(image.data(), 2048));
  // The 2 KB ROM ignores address bit 11, so 0x1123 and 0xF923 both show image byte 0x123.
  for (uInt16 offset : {0x000, 0x123, 0x7FF}) {
    EXPECT_EQ(bus.read(0x1000 + offset), image[offset]);
    EXPECT_EQ(bus.read(0xF800 + offset), image[offset]);
  }
  bus.write(0x1123, 0);
  EXPECT_EQ(bus.read(0x1123), image[0x123]);
  // Patching through the upper copy changes the one underlying byte, as 0x1923 & 0x7FF is 0x123.
  EXPECT_TRUE(bus.cart->patchRom(0x1923, 0x5A));
  EXPECT_EQ(bus.read(0x1123), 0x5A);
}

TEST(Cartridge4K, FillsTheWindow) {
  const std::vector<uInt8> image = patternImage(4096);
  CartBus bus(new Cartridge4K(image.data(), 4096));
  for (uInt16 offset : {0x000, 0x800, 0xFFF})
    EXPECT_EQ(bus.read(0xF000 + offset), image[offset]);
  EXPECT_EQ(bus.cart->numberOfBanks(), 1);
  EXPECT_EQ(bus.cart->currentBank(), 0);
}

// Fixed-size schemes zero-fill what a short image lacks and ignore bytes past their ROM.
TEST(FixedSizeSchemes, ShortImagesAreZeroFilled) {
  const std::vector<uInt8> image = patternImage(3000);
  struct Case {
    Cartridge* cart;
    int romSize;
    int copied; // image bytes expected at the start of the ROM
  } cases[] = {{new Cartridge2K(image.data(), 1000), 2048, 1000},
               {new Cartridge2K(image.data(), 3000), 2048, 2048},
               {new Cartridge4K(image.data(), 3000), 4096, 3000},
               {new Cartridge4K(image.data(), 0), 4096, 0},
               {new CartridgeF8(image.data(), 3000), 8192, 3000}};
  for (const Case& c : cases) {
    // These cartridges join no bus, so the test frees them itself.
    std::unique_ptr<Cartridge> cart(c.cart);
    int size = 0;
    const uInt8* rom = cart->romImage(size);
    ASSERT_EQ(size, c.romSize);
    // The test on copied also keeps the index inside the 3000-byte image while the F8 ROM runs on
    // to byte 8191.
    for (int i = 0; i < size; ++i)
      ASSERT_EQ(rom[i], i < c.copied ? image[i] : 0) << cart->name() << " byte " << i;
  }
}

} // namespace
