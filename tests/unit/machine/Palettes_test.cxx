#include <gtest/gtest.h>

#include <set>

#include "ConsolePalettes.hxx"

namespace {

struct KnownEntry {
  PaletteFamily family;
  bool pal;
  uInt32 index;
  uInt32 rgb;
};

TEST(Palettes, KnownEntries) {
  const KnownEntry cases[] = {
      {PaletteFamily::Standard, false, 0x00, 0x000000}, // NTSC grey row
      {PaletteFamily::Standard, false, 0x0E, 0xececec},
      {PaletteFamily::Standard, false, 0x1E, 0xfcfc54}, // hue 1 lum 7
      {PaletteFamily::Standard, false, 0x1F, 0xfcfc54}, // odd = even below
      {PaletteFamily::Standard, false, 0x44, 0xb83232},
      {PaletteFamily::Standard, false, 0xF0, 0x482c00},
      {PaletteFamily::Standard, true, 0x12, 0x2b2b2b},  // PAL hue 1 is grey
      {PaletteFamily::Standard, true, 0xE6, 0x767676},  // PAL hue E is grey
      {PaletteFamily::Standard, true, 0x20, 0x805800},  // PAL hue 2 lum 0
      {PaletteFamily::Standard, true, 0x25, 0x525252},  // odd: grey of lum 2
      {PaletteFamily::Standard, true, 0xDE, 0x9090fc},  // PAL hue D lum 7
      {PaletteFamily::Original, false, 0x01, 0x1c1c1c}, // NTSC original: all 16 greys
      {PaletteFamily::Original, false, 0x0F, 0xffffff},
      {PaletteFamily::Original, true, 0x0E, 0xffffff},
      {PaletteFamily::Original, true, 0x07, 0x6d6d6d}, // odd = even below
      {PaletteFamily::Z26, false, 0x02, 0x505050},
      {PaletteFamily::Z26, false, 0x0F, 0xc8c8c8},
      {PaletteFamily::Z26, true, 0x0C, 0xb0b0b0},
  };
  for (const KnownEntry& c : cases)
    EXPECT_EQ(paletteTable(c.family, c.pal)[c.index], c.rgb) << std::hex << c.index;
}

TEST(Palettes, OddEntriesFollowTheirRule) {
  struct Rule {
    PaletteFamily family;
    bool pal;
  };
  for (const Rule r : {Rule{PaletteFamily::Standard, false}, Rule{PaletteFamily::Original, true},
                       Rule{PaletteFamily::Z26, false}, Rule{PaletteFamily::Z26, true}}) {
    const uInt32* table = paletteTable(r.family, r.pal);
    for (uInt32 i = 1; i < 256; i += 2)
      EXPECT_EQ(table[i], table[i - 1]) << i;
  }
  const uInt32* palStandard = paletteTable(PaletteFamily::Standard, true);
  for (uInt32 i = 1; i < 256; i += 2)
    EXPECT_EQ(palStandard[i], palStandard[i & 0x0E]) << i;
  // NTSC original: the odd entries of the coloured hues are shades of their own.
  const uInt32* original = paletteTable(PaletteFamily::Original, false);
  for (uInt32 i = 0x11; i < 256; i += 2)
    EXPECT_NE(original[i], original[i - 1]) << i;
}

TEST(Palettes, ComputedHuesAreDistinctColours) {
  for (PaletteFamily family : {PaletteFamily::Original, PaletteFamily::Z26}) {
    for (bool pal : {false, true}) {
      const uInt32* table = paletteTable(family, pal);
      std::set<uInt32> middle;
      for (uInt32 hue = 0; hue < 16; ++hue)
        middle.insert(table[hue * 16 + 8]);
      // PAL hues 1, E and F are grey like hue 0.
      EXPECT_EQ(middle.size(), pal ? 13u : 16u);
      EXPECT_EQ(table[0x18] == table[0x08], pal);
    }
  }
}

TEST(Palettes, FamilyFromSetting) {
  EXPECT_EQ(paletteFamily("original"), PaletteFamily::Original);
  EXPECT_EQ(paletteFamily("z26"), PaletteFamily::Z26);
  EXPECT_EQ(paletteFamily("standard"), PaletteFamily::Standard);
  EXPECT_EQ(paletteFamily("Original"), PaletteFamily::Standard);
  EXPECT_EQ(paletteFamily(""), PaletteFamily::Standard);
}

} // namespace
