#ifndef TESTS_DPCAR_TAPE_HXX
#define TESTS_DPCAR_TAPE_HXX

#include <vector>

#include "CartAR.hxx"
#include "bspf.hxx"

// Builds Supercharger tape images: loads of 32 pages and a header with valid check bytes.
class Tape {
public:
  struct Page {
    uInt8 destination;        // bits 0-1 RAM bank (3 skips), bits 2-4 page within the bank
    std::vector<uInt8> bytes; // up to 256; the rest of the page is 0
  };

  static constexpr uInt32 kHeader = 8192;

  // Appends a load; returns the offset of its first byte in the image.
  uInt32 addLoad(uInt8 number, uInt16 start, uInt8 config, const std::vector<Page>& pages) {
    const uInt32 base = static_cast<uInt32>(image.size());
    image.resize(base + CartridgeAR::kLoadSize, 0);
    uInt8* load = &image[base];
    uInt8* header = load + kHeader;
    header[0] = start & 0xFF;
    header[1] = start >> 8;
    header[2] = config;
    header[3] = static_cast<uInt8>(pages.size());
    header[5] = number;
    header[4] = static_cast<uInt8>(0x55 - sum(header, 8));
    for (uInt32 p = 0; p < pages.size(); ++p) {
      for (uInt32 i = 0; i < pages[p].bytes.size() && i < 256; ++i)
        load[p * 256 + i] = pages[p].bytes[i];
      header[16 + p] = pages[p].destination;
      header[64 + p] = static_cast<uInt8>(0x55 - sum(load + p * 256, 256) - pages[p].destination);
    }
    return base;
  }

  static uInt8 sum(const uInt8* bytes, uInt32 count) {
    uInt32 total = 0;
    for (uInt32 i = 0; i < count; ++i)
      total += bytes[i];
    return static_cast<uInt8>(total);
  }

  // A page of one value.
  static std::vector<uInt8> filled(uInt8 value) { return std::vector<uInt8>(256, value); }

  std::vector<uInt8> image;
};

#endif
