#include "FrameBufferSoft.hxx"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <new>

#include "MediaSrc.hxx"
#include "hardware/options.hxx"
#include "screen/surfaces.hxx"

namespace {

struct Clip {
  int firstRow, endRow, firstByte, endByte;
};

// The frame rows and bytes whose two screen pixels both fall inside the surface. A byte that
// would be cut in half (odd placement of an over-wide picture) is left out.
Clip clipFrame(int frameWidth, int frameHeight, int width, int height, int x0, int y0) {
  Clip clip;
  clip.firstRow = std::max(0, -y0);
  clip.endRow = std::min(frameHeight, height - y0);
  clip.firstByte = x0 >= 0 ? 0 : (1 - x0) / 2;
  clip.endByte = width - x0 < 0 ? 0 : std::min(frameWidth, (width - x0) / 2);
  return clip;
}

// Average of two RGB565 pixels per channel, rounded down.
inline uInt32 average565(uInt32 a, uInt32 b) {
  return (a & b) + (((a ^ b) & 0xF7DE) >> 1);
}

// A frame byte's two equal screen pixels as one 32-bit word; the halves being equal, the word
// means the same in either byte order.
inline uInt32 doubled(uInt32 pixel) {
  return (pixel & 0xFFFF) * 0x10001;
}

bool wordAligned(const uInt16* out) {
  return (reinterpret_cast<std::uintptr_t>(out) & 3) == 0;
}

// A doubled pixel: one word where the row allows it (ARMv5 has no unaligned stores), else two
// halves, which are equal.
template <bool kWords> void storeDoubled(uInt16* out, uInt32 pair) {
  if constexpr (kWords) {
    std::memcpy(__builtin_assume_aligned(out, 4), &pair, sizeof pair);
  } else {
    out[0] = static_cast<uInt16>(pair);
    out[1] = static_cast<uInt16>(pair);
  }
}

// pixelOf gives the doubled pixel of a current and a previous frame byte.
template <bool kWords, typename PixelOf>
void drawRow(const uInt8* x, const uInt8* px, const uInt8* end, uInt16* out, PixelOf pixelOf) {
#pragma GCC unroll 8
  for (; x < end; ++x, ++px, out += 2)
    storeDoubled<kWords>(out, pixelOf(*x, *px));
}

template <typename PixelOf>
void drawRows(const MediaSource& source, const Clip& clip, uInt16* pixels, int width, int x0,
              int y0, PixelOf pixelOf) {
  const uInt8* current = source.currentFrame();
  const uInt8* previous = source.previousFrame();
  const int frameWidth = static_cast<int>(source.width());
  if (clip.firstByte >= clip.endByte) return;
  for (int y = clip.firstRow; y < clip.endRow; ++y) {
    const uInt8* c = current + y * frameWidth;
    const uInt8* p = previous + y * frameWidth;
    uInt16* out = pixels + (y0 + y) * width + x0 + 2 * clip.firstByte;
    const uInt8 *x = c + clip.firstByte, *px = p + clip.firstByte, *end = c + clip.endByte;
    if (wordAligned(out))
      drawRow<true>(x, px, end, out, pixelOf);
    else
      drawRow<false>(x, px, end, out, pixelOf);
  }
}

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Byte pairs, each pair's four pixels taken from the table as one 64-bit word; an odd byte at
// the end of a row gets its own two pixels.
template <bool kWords> void storePair(const uInt8* x, uInt16* out, const uInt64* table) {
  const uInt64 quad = table[x[0] | x[1] << 8];
  if constexpr (kWords) {
    std::memcpy(__builtin_assume_aligned(out, 4), &quad, sizeof quad);
  } else {
    storeDoubled<false>(out, static_cast<uInt32>(kLittleEndian ? quad : quad >> 32));
    storeDoubled<false>(out + 2, static_cast<uInt32>(kLittleEndian ? quad >> 32 : quad));
  }
}

// Eight pairs at a time first: a whole row of 160 bytes then needs no loop for a remainder.
template <bool kWords>
void drawPairRow(const uInt8* x, const uInt8* end, uInt16* out, const uInt64* table) {
  for (; end - x >= 16; x += 16, out += 32) {
#pragma GCC unroll 8
    for (int pair = 0; pair < 8; ++pair)
      storePair<kWords>(x + 2 * pair, out + 4 * pair, table);
  }
  for (; x + 2 <= end; x += 2, out += 4)
    storePair<kWords>(x, out, table);
  if (x < end) storeDoubled<kWords>(out, static_cast<uInt32>(table[*x * 0x101u]));
}

void drawPairRows(const MediaSource& source, const Clip& clip, uInt16* pixels, int width, int x0,
                  int y0, const uInt64* table) {
  const uInt8* current = source.currentFrame();
  const int frameWidth = static_cast<int>(source.width());
  if (clip.firstByte >= clip.endByte) return;
  for (int y = clip.firstRow; y < clip.endRow; ++y) {
    const uInt8* x = current + y * frameWidth + clip.firstByte;
    const uInt8* const end = current + y * frameWidth + clip.endByte;
    uInt16* out = pixels + (y0 + y) * width + x0 + 2 * clip.firstByte;
    if (wordAligned(out))
      drawPairRow<true>(x, end, out, table);
    else
      drawPairRow<false>(x, end, out, table);
  }
}

} // namespace

FrameBufferSoft::FrameBufferSoft(OSystem& osystem) : FrameBuffer(osystem) {}

FrameBufferSoft::~FrameBufferSoft() {}

bool FrameBufferSoft::startVideo() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) < 0)
    return false;
  SDL_EnableUNICODE(1);
  return true;
}

bool FrameBufferSoft::openDisplay() {
  myRectList.reset(new (std::nothrow) SDL_Rect[kRectCapacity]);
  myOverlayRectList.reset(new (std::nothrow) SDL_Rect[kRectCapacity]);
  if (!myRectList || !myOverlayRectList) {
    std::cerr << "ERROR: Unable to get memory for SDL rects" << std::endl;
    return false;
  }
  myDirtyCount = 0;
  return openScreen();
}

// The screen is the front end's screen surface (the video surface unless a scaled window has
// its own); without one nothing is drawn.
bool FrameBufferSoft::openScreen() {
  myScreen = screen_surface ? screen_surface : SDL_GetVideoSurface();
  if (!myScreen) return false;
  const int bytesPerPixel = myScreen->format->BytesPerPixel;
  myPitch =
      bytesPerPixel == 2 || bytesPerPixel == 4 ? myScreen->pitch / bytesPerPixel : myScreen->pitch;
  myImageRect = {0, 0, static_cast<Uint16>(myNativeWidth * myZoom),
                 static_cast<Uint16>(myNativeHeight * myZoom)};
  return true;
}

void FrameBufferSoft::drawSource(const MediaSource& source, uInt16* pixels, int width, int height,
                                 int x0, int y0) {
  const Clip clip = clipFrame(static_cast<int>(source.width()), static_cast<int>(source.height()),
                              width, height, x0, y0);
  switch (run_options.atari_flicker_mode) {
  case 1: {
    uInt32 pairs[256];
    for (int i = 0; i < 256; ++i)
      pairs[i] = doubled(myColorMap[i]);
    drawRows(source, clip, pixels, width, x0, y0,
             [&pairs](uInt8 c, uInt8 p) { return pairs[c != 0 ? c : p]; });
    break;
  }
  case 2:
    drawRows(source, clip, pixels, width, x0, y0, [this](uInt8 c, uInt8 p) {
      return doubled(average565(myColorMap[c], myColorMap[p]));
    });
    break;
  case 3:
    drawRows(source, clip, pixels, width, x0, y0,
             [this](uInt8 c, uInt8 p) { return doubled(myBlendTable[c][p]); });
    break;
  default:
    refreshPairTable();
    drawPairRows(source, clip, pixels, width, x0, y0, myPairTable.get());
    break;
  }
}

void FrameBufferSoft::refreshPairTable() {
  if (myPairTable && std::memcmp(myPairTableColors, myColorMap, sizeof myColorMap) == 0) return;
  if (!myPairTable) myPairTable.reset(new uInt64[0x10000]);
  std::memcpy(myPairTableColors, myColorMap, sizeof myColorMap);
  for (uInt32 index = 0; index < 0x10000; ++index) {
    // The index's low byte is the frame byte at the lower address.
    const uInt64 first = doubled(myColorMap[index & 0xFF]);
    const uInt64 second = doubled(myColorMap[index >> 8]);
    myPairTable[index] = kLittleEndian ? first | second << 32 : first << 32 | second;
  }
}

// Centred on the 320 x 240 screen; a taller or wider picture loses its edges evenly.
void FrameBufferSoft::drawFrame() {
  if (const MediaSource* source = mediaSource()) drawFrame(*source);
}

void FrameBufferSoft::drawFrame(const MediaSource& source) {
  if (!myScreen || myScreen->format->BytesPerPixel != 2) return;
  const int w = static_cast<int>(source.width()), h = static_cast<int>(source.height());
  drawSource(source, static_cast<uInt16*>(myScreen->pixels), myPitch,
             std::min(kScreenHeight, static_cast<int>(myScreen->h)), (kScreenWidth - 2 * w) / 2,
             (kScreenHeight - h) / 2);
}

// Every row of the frame at destination; columns beyond the pitch are not written.
void FrameBufferSoft::drawFrameRows(int pitch, uInt16* destination) {
  if (const MediaSource* source = mediaSource()) drawFrameRows(*source, pitch, destination);
}

void FrameBufferSoft::drawFrameRows(const MediaSource& source, int pitch, uInt16* destination) {
  if (!destination) return;
  drawSource(source, destination, pitch, static_cast<int>(source.height()), 0, 0);
}

void FrameBufferSoft::scanline(uInt32 row, uInt8* rgb) {
  if (!myScreen || row >= static_cast<uInt32>(myScreen->h) || myScreen->format->BytesPerPixel != 2)
    return;
  const uInt16* pixels = static_cast<const uInt16*>(myScreen->pixels) + row * myPitch;
  for (int x = 0; x < myScreen->w; ++x)
    SDL_GetRGB(pixels[x], myScreen->format, &rgb[3 * x], &rgb[3 * x + 1], &rgb[3 * x + 2]);
}

// Before a screen exists colours are mapped for the handheld's RGB565.
uInt32 FrameBufferSoft::mapRGB(uInt8 r, uInt8 g, uInt8 b) {
  if (myScreen) return SDL_MapRGB(myScreen->format, r, g, b);
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

void FrameBufferSoft::fill(Sint32 x, Sint32 y, uInt32 w, uInt32 h, MenuColor color) {
  if (!myScreen) return;
  SDL_Rect rect = {static_cast<Sint16>(x * static_cast<Sint32>(myZoom)),
                   static_cast<Sint16>(y * static_cast<Sint32>(myZoom)),
                   static_cast<Uint16>(w * myZoom), static_cast<Uint16>(h * myZoom)};
  SDL_FillRect(myScreen, &rect, myMenuColors[color]);
}

void FrameBufferSoft::hLine(uInt32 x, uInt32 y, uInt32 x2, MenuColor color) {
  if (x2 >= x) fill(x, y, x2 - x + 1, 1, color);
}

void FrameBufferSoft::vLine(uInt32 x, uInt32 y, uInt32 y2, MenuColor color) {
  if (y2 >= y) fill(x, y, 1, y2 - y + 1, color);
}

void FrameBufferSoft::fillRect(uInt32 x, uInt32 y, uInt32 w, uInt32 h, MenuColor color) {
  fill(x, y, w, h, color);
}

void FrameBufferSoft::drawBitmap(const uInt32* bitmap, Int32 x, Int32 y, MenuColor color, Int32 h) {
  for (Int32 row = 0; row < h; ++row) {
    for (Int32 column = 0; column < 8; ++column) {
      if ((bitmap[row] >> (28 - 4 * column)) & 0xF) fill(x + column, y + row, 1, 1, color);
    }
  }
}

void FrameBufferSoft::mapCoords(Int32& x, Int32& y) {
  x /= static_cast<Int32>(myZoom);
  y /= static_cast<Int32>(myZoom);
}

void FrameBufferSoft::markDirty(uInt32 x, uInt32 y, uInt32 w, uInt32 h) {
  if (!myRectList || myDirtyCount >= kRectCapacity) return;
  if (x + w > myImageRect.w / myZoom || y + h > myImageRect.h / myZoom) return;
  myRectList[myDirtyCount++] = {static_cast<Sint16>(x * myZoom), static_cast<Sint16>(y * myZoom),
                                static_cast<Uint16>(w * myZoom), static_cast<Uint16>(h * myZoom)};
}

void FrameBufferSoft::clearScreen() {
  if (!myScreen) return;
  SDL_FillRect(myScreen, nullptr, 0);
  SDL_UpdateRect(myScreen, 0, 0, 0, 0);
}
