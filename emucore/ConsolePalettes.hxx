#ifndef CONSOLE_PALETTES_HXX
#define CONSOLE_PALETTES_HXX

#include <string>

#include "bspf.hxx"

// The console's six colour tables: 256 entries of 0xRRGGBB indexed by the TIA colour byte
// (bits 7-4 hue, 3-1 luminance, bit 0 the PAL colour-loss bit).
enum class PaletteFamily { Standard, Original, Z26 };

// The family the setting "palette" names; any other value is the standard family.
PaletteFamily paletteFamily(const std::string& setting);

const uInt32* paletteTable(PaletteFamily family, bool pal);

#endif
