#include "ConsolePalettes.hxx"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Table = std::array<uInt32, 256>;

// kNtscStandard, even entries: one row per hue, luminance 0 to 7.
const uInt32 kNtscStandard[16][8] = {
    {0x000000, 0x4a4a4a, 0x6f6f6f, 0x8e8e8e, 0xaaaaaa, 0xc0c0c0, 0xd6d6d6, 0xececec}, // hue 0
    {0x484800, 0x69690f, 0x86861d, 0xa2a22a, 0xbbbb35, 0xd2d240, 0xe8e84a, 0xfcfc54}, // hue 1
    {0x7c2c00, 0x904811, 0xa26221, 0xb47a30, 0xc3903d, 0xd2a44a, 0xdfb755, 0xecc860}, // hue 2
    {0x901c00, 0xa33915, 0xb55328, 0xc66c3a, 0xd5824a, 0xe39759, 0xf0aa67, 0xfcbc74}, // hue 3
    {0x940000, 0xa71a1a, 0xb83232, 0xc84848, 0xd65c5c, 0xe46f6f, 0xf08080, 0xfc9090}, // hue 4
    {0x840064, 0x97197a, 0xa8308f, 0xb846a2, 0xc659b3, 0xd46cc3, 0xe07cd2, 0xec8ce0}, // hue 5
    {0x500084, 0x68199a, 0x7d30ad, 0x9246c0, 0xa459d0, 0xb56ce0, 0xc57cee, 0xd48cfc}, // hue 6
    {0x140090, 0x331aa3, 0x4e32b5, 0x6848c6, 0x7f5cd5, 0x956fe3, 0xa980f0, 0xbc90fc}, // hue 7
    {0x000094, 0x181aa7, 0x2d32b8, 0x4248c8, 0x545cd6, 0x656fe4, 0x7580f0, 0x8490fc}, // hue 8
    {0x001c88, 0x183b9d, 0x2d57b0, 0x4272c2, 0x548ad2, 0x65a0e1, 0x75b5ef, 0x84c8fc}, // hue 9
    {0x003064, 0x185080, 0x2d6d98, 0x4288b0, 0x54a0c5, 0x65b7d9, 0x75cceb, 0x84e0fc}, // hue A
    {0x004030, 0x18624e, 0x2d8169, 0x429e82, 0x54b899, 0x65d1ae, 0x75e7c2, 0x84fcd4}, // hue B
    {0x004400, 0x1a661a, 0x328432, 0x48a048, 0x5cba5c, 0x6fd26f, 0x80e880, 0x90fc90}, // hue C
    {0x143c00, 0x355f18, 0x527e2d, 0x6e9c42, 0x87b754, 0x9ed065, 0xb4e775, 0xc8fc84}, // hue D
    {0x303800, 0x505916, 0x6d762b, 0x88923e, 0xa0ab4f, 0xb7c25f, 0xccd86e, 0xe0ec7c}, // hue E
    {0x482c00, 0x694d14, 0x866a26, 0xa28638, 0xbb9f47, 0xd2b656, 0xe8cc63, 0xfce070}, // hue F
};
// kPalStandard, even entries: one row per hue, luminance 0 to 7.
const uInt32 kPalStandard[13][8] = {
    {0x000000, 0x2b2b2b, 0x525252, 0x767676, 0x979797, 0xb6b6b6, 0xd2d2d2,
     0xececec}, // hues 0, 1, E, F
    {0x805800, 0x96711a, 0xab8732, 0xbe9c48, 0xcfaf5c, 0xdfc06f, 0xeed180, 0xfce090}, // hue 2
    {0x445c00, 0x5e791a, 0x769332, 0x8cac48, 0xa0c25c, 0xb3d76f, 0xc4ea80, 0xd4fc90}, // hue 3
    {0x703400, 0x89511a, 0xa06b32, 0xb68448, 0xc99a5c, 0xdcaf6f, 0xecc280, 0xfcd490}, // hue 4
    {0x006414, 0x1a8035, 0x329852, 0x48b06e, 0x5cc587, 0x6fd99e, 0x80ebb4, 0x90fcc8}, // hue 5
    {0x700014, 0x891a35, 0xa03252, 0xb6486e, 0xc95c87, 0xdc6f9e, 0xec80b4, 0xfc90c8}, // hue 6
    {0x005c5c, 0x1a7676, 0x328e8e, 0x48a4a4, 0x5cb8b8, 0x6fcbcb, 0x80dcdc, 0x90ecec}, // hue 7
    {0x70005c, 0x841a74, 0x963289, 0xa8489e, 0xb75cb0, 0xc66fc1, 0xd380d1, 0xe090e0}, // hue 8
    {0x003c70, 0x195a89, 0x2f75a0, 0x448eb6, 0x57a5c9, 0x68badc, 0x79ceec, 0x88e0fc}, // hue 9
    {0x580070, 0x6e1a89, 0x8332a0, 0x9648b6, 0xa75cc9, 0xb76fdc, 0xc680ec, 0xd490fc}, // hue A
    {0x002070, 0x193f89, 0x2f5aa0, 0x4474b6, 0x578bc9, 0x68a1dc, 0x79b5ec, 0x88c8fc}, // hue B
    {0x340080, 0x4a1a96, 0x5f32ab, 0x7248be, 0x835ccf, 0x936fdf, 0xa280ee, 0xb090fc}, // hue C
    {0x000088, 0x1a1a9d, 0x3232b0, 0x4848c2, 0x5c5cd2, 0x6f6fe1, 0x8080ef, 0x9090fc}, // hue D
};

// Hue 0 of the "original" and "z26" families. The NTSC original row gives all 16 shades;
// the others only the even ones.
const uInt32 kNtscOriginalGrey[16] = {0x000000, 0x1c1c1c, 0x393939, 0x595959, 0x797979, 0x929292,
                                      0xababab, 0xbcbcbc, 0xcdcdcd, 0xd9d9d9, 0xe6e6e6, 0xececec,
                                      0xf2f2f2, 0xf8f8f8, 0xffffff, 0xffffff};
const uInt32 kPalOriginalGrey[8] = {0x000000, 0x242424, 0x484848, 0x6d6d6d,
                                    0x919191, 0xb6b6b6, 0xdadada, 0xffffff};
const uInt32 kNtscZ26Grey[8] = {0x000000, 0x505050, 0x646464, 0x787878,
                                0x8c8c8c, 0xa0a0a0, 0xb4b4b4, 0xc8c8c8};
const uInt32 kPalZ26Grey[8] = {0x000000, 0x4c4c4c, 0x606060, 0x747474,
                               0x888888, 0x9c9c9c, 0xb0b0b0, 0xc4c4c4};

// Our colour model for the computed hues: a colour is the grey of its luminance (Y, taken
// from the family's hue-0 row) plus a chroma vector of fixed length (48, or 64 for z26) at
// the hue's phase angle in the U (B - Y) / V (R - Y) plane, turned into RGB with
// R = Y + 1.140 V, G = Y - 0.395 U - 0.581 V, B = Y + 2.032 U, each clipped to 0..255.
// NTSC hues 1 to 15 step round the wheel from yellow (167 degrees) by -25 degrees each.
// On PAL, hues 0, 1, 14 and 15 carry no colour, the even hues 2 to 12 walk from 167 degrees
// by -30 degrees and the odd hues 3 to 13 from 197 degrees by +30. The odd shades of the
// NTSC original table carry a shorter chroma vector (40), so they differ from their neighbours.
constexpr double kPi = 3.14159265358979323846;

double phaseDegrees(uInt32 hue, bool pal) {
  if (!pal) return 167.0 - 25.0 * (hue - 1);
  return hue % 2 == 0 ? 167.0 - 30.0 * ((hue - 2) / 2) : 197.0 + 30.0 * ((hue - 3) / 2);
}

bool hasChroma(uInt32 hue, bool pal) {
  return pal ? hue >= 2 && hue <= 13 : hue != 0;
}

uInt32 clipChannel(double value) {
  return uInt32(std::clamp(std::lround(value), 0L, 255L));
}

uInt32 modelColour(uInt32 grey, uInt32 hue, bool pal, double chroma) {
  const double y = grey & 0xFF;
  if (!hasChroma(hue, pal)) return grey;
  const double angle = phaseDegrees(hue, pal) * kPi / 180.0;
  const double u = chroma * std::cos(angle);
  const double v = chroma * std::sin(angle);
  return clipChannel(y + 1.140 * v) << 16 | clipChannel(y - 0.395 * u - 0.581 * v) << 8 |
         clipChannel(y + 2.032 * u);
}

// Odd entries repeat the even entry below them.
Table ntscStandard() {
  Table table{};
  for (uInt32 i = 0; i < 256; ++i)
    table[i] = kNtscStandard[i >> 4][(i >> 1) & 7];
  return table;
}

// Hues 0, 1, E and F share the grey row; odd entries are the grey of their luminance.
Table palStandard() {
  Table table{};
  for (uInt32 i = 0; i < 256; ++i) {
    const uInt32 hue = i >> 4, lum = (i >> 1) & 7;
    const uInt32 row = hue <= 1 || hue >= 14 ? 0 : hue - 1;
    table[i] = i & 1 ? kPalStandard[0][lum] : kPalStandard[row][lum];
  }
  return table;
}

// Every one of the 16 shades of a hue is its own colour.
Table ntscOriginal() {
  Table table{};
  for (uInt32 i = 0; i < 256; ++i)
    table[i] = modelColour(kNtscOriginalGrey[i & 15], i >> 4, false, i & 1 ? 40.0 : 48.0);
  return table;
}

// Odd entries repeat the even entry below them.
Table computed(const uInt32 grey[8], bool pal, double chroma) {
  Table table{};
  for (uInt32 i = 0; i < 256; ++i)
    table[i] = modelColour(grey[(i >> 1) & 7], i >> 4, pal, chroma);
  return table;
}

} // namespace

PaletteFamily paletteFamily(const std::string& setting) {
  if (setting == "original") return PaletteFamily::Original;
  if (setting == "z26") return PaletteFamily::Z26;
  return PaletteFamily::Standard;
}

const uInt32* paletteTable(PaletteFamily family, bool pal) {
  static const Table tables[3][2] = {
      {ntscStandard(), palStandard()},
      {ntscOriginal(), computed(kPalOriginalGrey, true, 48.0)},
      {computed(kNtscZ26Grey, false, 64.0), computed(kPalZ26Grey, true, 64.0)}};
  return tables[int(family)][pal ? 1 : 0].data();
}
