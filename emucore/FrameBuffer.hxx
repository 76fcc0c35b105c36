#ifndef FRAMEBUFFER_HXX
#define FRAMEBUFFER_HXX

#include <string>

#include "bspf.hxx"

class MediaSource;
class OSystem;

// The core's view of the screen. It converts the TIA's colour bytes into screen pixels through
// a colour map, and through a blend table of every pair of colours for the phosphor mode. The
// drawing itself belongs to the host's implementation.
class FrameBuffer {
public:
  explicit FrameBuffer(OSystem& osystem);
  virtual ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // Interface colours.
  enum MenuColor { kColorBackground, kColorShadow, kColorText, kColorHighlight, kColorFrame };
  static constexpr int kMenuColorCount = 5;
  static constexpr int kBlendLevel = 77;

  virtual bool openDisplayOk() { return true; }
  // Converts 256 colours 0xRRGGBB into pixel values and their pairwise blends.
  virtual void applyPalette(const uInt32* palette);

  virtual bool openDisplay() = 0;
  virtual int type() = 0;
  virtual void setAspect() = 0;
  virtual bool openScreen() = 0;
  virtual void setScaler(int scaler) = 0;
  virtual void drawFrame() = 0;
  // Writes the newest frame at destination, pitch counted in pixels.
  virtual void drawFrameRows(int pitch, uInt16* destination) = 0;
  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;
  // One screen row as R, G, B bytes.
  virtual void scanline(uInt32 row, uInt8* rgb) = 0;
  virtual uInt32 mapRGB(uInt8 r, uInt8 g, uInt8 b) = 0;
  virtual void hLine(uInt32 x, uInt32 y, uInt32 x2, MenuColor color) = 0;
  virtual void vLine(uInt32 x, uInt32 y, uInt32 y2, MenuColor color) = 0;
  virtual void fillRect(uInt32 x, uInt32 y, uInt32 w, uInt32 h, MenuColor color) = 0;
  // An 8-column bitmap of h rows, 4 bits per column in each 32-bit row.
  virtual void drawBitmap(const uInt32* bitmap, Int32 x, Int32 y, MenuColor color, Int32 h) = 0;
  virtual void mapCoords(Int32& x, Int32& y) = 0;
  virtual void markDirty(uInt32 x, uInt32 y, uInt32 w, uInt32 h) = 0;
  virtual void setPhosphor(bool enable) = 0;
  virtual void clearScreen() = 0;

  // Called by the console with 2 x the TIA's width and its height.
  void initialize(const std::string& title, uInt32 width, uInt32 height);
  // One turn of the main loop: the host's frame step around one emulated frame, installed by the
  // host before the loop runs.
  using FrameStep = void (*)(FrameBuffer&);
  void setFrameStep(FrameStep step) { myFrameStep = step; }
  void update() {
    if (myFrameStep) myFrameStep(*this);
  }

  // Messages are not shown on this platform.
  void displayMessage(const std::string& /*message*/) {}

  uInt32 colorMap(uInt8 c) const { return myColorMap[c]; }
  uInt32 blend(uInt8 c, uInt8 p) const { return myBlendTable[c][p]; }
  bool paletteChanged() const { return myPaletteChanged; }

protected:
  // The current console's picture source; null while no complete console exists.
  MediaSource* mediaSource() const;

  OSystem& myOSystem;
  uInt16 myNativeWidth = 0;
  uInt16 myNativeHeight = 0;
  uInt32 myColorMap[256] = {};
  uInt32 myBlendTable[256][256] = {};
  int myBlendLevel = kBlendLevel;
  uInt32 myZoom = 1;
  float myAspect = 1.0f;
  bool myPaletteChanged = false;
  bool myDirtyRectsOn = false;
  bool myFullScreen = false;
  uInt32 myMenuColors[kMenuColorCount] = {};
  FrameStep myFrameStep = nullptr;

private:
  // Starts the host's video; false when it cannot.
  virtual bool startVideo() = 0;
};

#endif
