/*
 * Sizes the display and turns the console's palette into pixel values. initialize starts the
 * host's video, derives the zoom from the screen size and opens the display before it maps the
 * interface colours. applyPalette fills the two tables that colorMap and blend later read, so
 * drawing needs no colour arithmetic of its own.
 */
#include "FrameBuffer.hxx"

#include <algorithm>

#include "Console.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "Settings.hxx"

namespace {

struct Rgb {
  uInt8 r, g, b;
};

// The interface colours, in MenuColor order.
constexpr Rgb kMenuRgb[FrameBuffer::kMenuColorCount] = {
    {0, 0, 0}, {64, 64, 64}, {255, 255, 255}, {255, 255, 0}, {128, 128, 128}};

uInt8 red(uInt32 rgb) {
  return static_cast<uInt8>(rgb >> 16);
}
uInt8 green(uInt32 rgb) {
  return static_cast<uInt8>(rgb >> 8);
}
uInt8 blue(uInt32 rgb) {
  return static_cast<uInt8>(rgb);
}

// level percent of the way from the darker to the brighter value.
uInt8 blendChannel(uInt8 x, uInt8 y, int level) {
  // Sorting the two values makes the blend independent of their order. At level 77, 0 and 200 give
  // 154 either way round.
  int low = std::min(x, y), high = std::max(x, y);
  return static_cast<uInt8>(low + (high - low) * level / 100);
}

} // namespace

FrameBuffer::FrameBuffer(OSystem& osystem) : myOSystem(osystem) {}

FrameBuffer::~FrameBuffer() {}

void FrameBuffer::applyPalette(const uInt32* palette) {
  for (int i = 0; i < 256; ++i)
    myColorMap[i] = mapRGB(red(palette[i]), green(palette[i]), blue(palette[i]));
  for (int c = 0; c < 256; ++c) {
    // Both orders of a pair are stored, with equal values, so a lookup needs no sorting.
    for (int p = 0; p < 256; ++p) {
      uInt32 a = palette[c], b = palette[p];
      myBlendTable[c][p] = mapRGB(blendChannel(red(a), red(b), myBlendLevel),
                                  blendChannel(green(a), green(b), myBlendLevel),
                                  blendChannel(blue(a), blue(b), myBlendLevel));
    }
  }
  myPaletteChanged = true;
}

void FrameBuffer::initialize(const std::string& /*title*/, uInt32 width, uInt32 height) {
  // On failure nothing below runs, so the native size and zoom keep their earlier values.
  if (!startVideo()) return;
  myNativeWidth = static_cast<uInt16>(width);
  myNativeHeight = static_cast<uInt16>(height);
  uInt32 screenWidth = 0, screenHeight = 0;
  myOSystem.getScreenSize(screenWidth, screenHeight);
  // The game picture is never zoomed; the zoom only scales the interface drawing.
  uInt32 fits = width && height ? std::min(screenWidth / width, screenHeight / height) : 1;
  // The setting is held between 1 and the largest whole factor that fits. A 320 x 210 picture on a
  // 1024 x 768 screen fits 3 times, so a setting of 5 becomes 3. A setting of 0 or less, or a
  // picture larger than the screen, gives 1.
  Int32 zoom = myOSystem.settings().getInt("zoom");
  myZoom = std::max<uInt32>(1, std::min<uInt32>(zoom > 0 ? zoom : 1, std::max<uInt32>(fits, 1)));
  myFullScreen = myOSystem.settings().getBool("fullscreen");
  myAspect = 1.0f;
  if (!openDisplay()) return;
  // Reached only once the display is open.
  for (int i = 0; i < kMenuColorCount; ++i)
    myMenuColors[i] = mapRGB(kMenuRgb[i].r, kMenuRgb[i].g, kMenuRgb[i].b);
  myDirtyRectsOn = myOSystem.settings().getBool("dirtyrects");
}

MediaSource* FrameBuffer::mediaSource() const {
  return myOSystem.hasConsole() && myOSystem.console().isValid()
             ? &myOSystem.console().mediaSource()
             : nullptr;
}
