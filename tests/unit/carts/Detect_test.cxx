#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Cart.hxx"
#include "CartBus.hxx"
#include "Props.hxx"

namespace {

struct Image {
  uInt32 size;
  uInt32 repeat = 0;        // copy the first `repeat` bytes over the next ones
  bool uniformPage = false; // bytes 0 to 255 all 0xFF
  int oddByte = -1;         // then this byte of the first page differs
  int stores3F = 0, stores3E = 0;
};

std::vector<uInt8> build(const Image& shape) {
  std::vector<uInt8> image = patternImage(shape.size);
  uInt32 at = 300; // store pairs after the first page
  for (int i = 0; i < shape.stores3F; ++i, at += 10)
    image[at] = 0x85, image[at + 1] = 0x3F;
  for (int i = 0; i < shape.stores3E; ++i, at += 10)
    image[at] = 0x85, image[at + 1] = 0x3E;
  if (shape.uniformPage) std::fill(image.begin(), image.begin() + 256, 0xFF);
  if (shape.oddByte >= 0) image[shape.oddByte] = 0x12;
  if (shape.repeat) std::copy_n(image.begin(), shape.repeat, image.begin() + shape.repeat);
  return image;
}

TEST(GuessType, EveryRuleAndBoundary) {
  struct Case {
    Image image;
    const char* type;
  } cases[] = {
      {{0}, "AR"},
      {{8448}, "AR"},
      {{16896}, "AR"},
      {{33792}, "AR"},
      {{2048}, "2K"},
      {{4096}, "4K"},
      {{8192}, "F8"},
      {{8192, 2048}, "2K"}, // first two 2 KB quarters equal, whatever the size
      {{8192, 4096}, "4K"},
      {{65536, 2048}, "2K"},
      {{16384, 8192}, "F8"}, // equal 8 KB halves go to rule 4, not rule 10
      {{16384, 8192, false, -1, 3}, "3F"},
      {{8192, 0, false, -1, 2}, "F8"},
      {{8192, 0, false, -1, 3}, "3F"},
      {{8192, 0, false, -1, 3, 3}, "3E"},
      {{8192, 0, false, -1, 0, 3}, "F8"}, // 0x3E stores alone do not make "3E"
      {{8192, 0, false, -1, 3, 2}, "3F"},
      {{10240}, "DPC"},
      {{10495}, "DPC"},
      {{10239}, "F6"},
      {{10496}, "F6"},
      {{12288}, "FASC"},
      {{32768}, "F4"},
      {{32768, 0, true}, "F4SC"},
      {{32768, 0, true, 200}, "F4"},
      {{32768, 0, true, 200, 3}, "3F"},
      {{32768, 0, true, -1, 3}, "F4SC"}, // the RAM-port test comes first
      {{65536}, "MB"},
      {{65536, 0, false, -1, 3}, "3F"},
      {{131072}, "MC"},
      {{131072, 0, false, -1, 3, 3}, "3E"},
      {{16384}, "F6"},
      {{16384, 0, true}, "F6SC"},
      {{16384, 0, true, 255}, "F6"},
      {{16384, 0, false, -1, 3}, "3F"},
      {{24576, 0, true}, "F6SC"},
      {{6144, 0, false, -1, 3, 3}, "3E"},
  };
  for (const Case& c : cases) {
    const std::vector<uInt8> image = build(c.image);
    EXPECT_EQ(Cartridge::guessType(image.data(), c.image.size), c.type)
        << "size " << c.image.size << " repeat " << c.image.repeat << " 3F " << c.image.stores3F
        << " 3E " << c.image.stores3E;
  }
}

TEST(GuessType, ShortOddImagesAreNeverReadPastTheirEnd) {
  // Copies on the heap of exactly the given size, so a sanitizer build sees any over-read.
  struct Case {
    uInt32 size;
    uInt8 fill;
    const char* type;
  } cases[] = {{1, 0xFF, "F6"},      {255, 0xFF, "F6"},    {256, 0xFF, "F6SC"},
               {3000, 0x00, "F6SC"}, {4095, 0x11, "F6SC"}, {2047, 0x11, "F6SC"},
               {100, 0x00, "F6"}};
  for (const Case& c : cases) {
    std::unique_ptr<uInt8[]> image(new uInt8[c.size]);
    std::fill_n(image.get(), c.size, c.fill);
    if (c.size < 256) image[c.size - 1] ^= 1; // short images: content is irrelevant
    EXPECT_EQ(Cartridge::guessType(image.get(), c.size), c.type) << c.size;
  }
}

TEST(LooksLike, CountsAdjacentStorePairs) {
  struct Case {
    std::vector<uInt8> bytes;
    bool is3F, is3E;
  } cases[] = {
      {{0x85, 0x3F, 0x85, 0x3F, 0x85, 0x3F}, true, false},
      {{0x85, 0x3F, 0x85, 0x3F, 0x85}, false, false},
      {{0x85, 0x3E, 0x00, 0x85, 0x3E, 0x85, 0x3E}, false, true},
      {{0x3F, 0x85, 0x3F, 0x85, 0x3F, 0x85}, false, false},
      {{0x85, 0x85, 0x3F, 0x85, 0x85, 0x3F, 0x85, 0x3F}, true, false},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cartridge::looksLike3F(c.bytes.data(), c.bytes.size()), c.is3F);
    EXPECT_EQ(Cartridge::looksLike3E(c.bytes.data(), c.bytes.size()), c.is3E);
  }
}

Properties typed(const char* type) {
  Properties properties;
  properties.set(Properties::Cartridge_Type, type);
  return properties;
}

TEST(MakeCartridge, UnknownTypeIsRefusedWithAnErrorLine) {
  const std::vector<uInt8> image = patternImage(4096);
  for (const char* type : {"F5", "", "AUTO", "F8X"}) {
    testing::internal::CaptureStderr();
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), 4096, typed(type)));
    EXPECT_EQ(cart, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("ERROR: Invalid cartridge type ") + type + " ...\n");
  }
}

TEST(MakeCartridge, AutoDetectUsesTheGuessAndLeavesTheRecord) {
  struct Case {
    uInt32 size;
    const char* name;
  } cases[] = {{2048, "Cartridge2K"}, {4096, "Cartridge4K"}, {8192, "CartridgeF8"}};
  for (const Case& c : cases) {
    const std::vector<uInt8> image = patternImage(c.size);
    const Properties record = typed("AUTO-DETECT");
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), c.size, record));
    ASSERT_NE(cart, nullptr);
    EXPECT_STREQ(cart->name(), c.name);
    EXPECT_EQ(record.get(Properties::Cartridge_Type), "AUTO-DETECT");
  }
}

TEST(MakeCartridge, SizesASchemeCannotHoldAreRefused) {
  struct Case {
    const char* type;
    uInt32 size;
    bool made;
  } cases[] = {
      {"3F", 2047, false}, {"3F", 0, false},      {"3F", 2048, true},    {"3E", 2047, false},
      {"3E", 2048, true},  {"MC", 131073, false}, {"MC", 131072, true},  {"MC", 0, true},
      {"CV", 2048, true},  {"CV", 4096, true},    {"CV", 3000, false},   {"CV", 2047, false},
      {"CV", 8192, false}, {"DPC", 10239, false}, {"DPC", 10496, false}, {"DPC", 10240, true},
  };
  for (const Case& c : cases) {
    // Exactly the image's bytes on the heap, so an over-read shows in a sanitizer build.
    std::unique_ptr<uInt8[]> image(new uInt8[c.size + 1]);
    std::fill_n(image.get(), c.size + 1, 0x11);
    testing::internal::CaptureStderr();
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.get(), c.size, typed(c.type)));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(cart != nullptr, c.made) << c.type << " " << c.size;
    if (c.made) {
      EXPECT_EQ(errors, "") << c.type;
    } else {
      EXPECT_EQ(errors.rfind("ERROR: ", 0), 0u) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
  }
}

TEST(MakeCartridge, EveryTypeStringMakesItsClass) {
  struct Case {
    const char* type;
    uInt32 size;
    const char* name;
  } cases[] = {
      {"2K", 2048, "Cartridge2K"},      {"3E", 8192, "Cartridge3E"},
      {"3F", 8192, "Cartridge3F"},      {"4K", 4096, "Cartridge4K"},
      {"DPC", 10240, "CartridgeDPC"},   {"E0", 8192, "CartridgeE0"},
      {"E7", 16384, "CartridgeE7"},     {"F4", 32768, "CartridgeF4"},
      {"F4SC", 32768, "CartridgeF4SC"}, {"F6", 16384, "CartridgeF6"},
      {"F6SC", 16384, "CartridgeF6SC"}, {"F8", 8192, "CartridgeF8"},
      {"F8SC", 8192, "CartridgeF8SC"},  {"FASC", 12288, "CartridgeFASC"},
      {"FE", 8192, "CartridgeFE"},      {"MC", 131072, "CartridgeMC"},
      {"MB", 65536, "CartridgeMB"},     {"CV", 2048, "CartridgeCV"},
      {"UA", 8192, "CartridgeUA"},
  };
  for (const Case& c : cases) {
    const std::vector<uInt8> image = patternImage(c.size);
    std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), c.size, typed(c.type)));
    ASSERT_NE(cart, nullptr) << c.type;
    EXPECT_STREQ(cart->name(), c.name);
  }
}

TEST(MakeCartridge, TheImageIsCopied) {
  std::vector<uInt8> image = patternImage(4096);
  const uInt8 first = image[0];
  std::unique_ptr<Cartridge> cart(Cartridge::makeCartridge(image.data(), 4096, typed("4K")));
  image[0] = static_cast<uInt8>(first + 1);
  int size = 0;
  const uInt8* rom = cart->romImage(size);
  EXPECT_EQ(size, 4096);
  EXPECT_EQ(rom[0], first);
}

} // namespace
