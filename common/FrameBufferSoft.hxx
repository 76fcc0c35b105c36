#ifndef FRAMEBUFFERSOFT_HXX
#define FRAMEBUFFERSOFT_HXX

#include <SDL.h>
#include <memory>

#include "FrameBuffer.hxx"

class MediaSource;

// The software frame buffer: draws on the front end's 320 x 240 RGB565 screen surface (the
// SDL video surface). Each TIA pixel becomes two screen pixels and each scanline one row.
class FrameBufferSoft : public FrameBuffer {
public:
  static constexpr int kRectCapacity = 512;

  explicit FrameBufferSoft(OSystem& osystem);
  ~FrameBufferSoft() override;

  bool openDisplay() override;
  int type() override { return 0; }
  void setAspect() override { myAspect = 1.0f; }
  bool openScreen() override;
  void setScaler(int) override {}
  void drawFrame() override;
  void drawFrameRows(int pitch, uInt16* destination) override;
  void beginFrame() override {}
  void endFrame() override {}
  void scanline(uInt32 row, uInt8* rgb) override;
  uInt32 mapRGB(uInt8 r, uInt8 g, uInt8 b) override;
  void hLine(uInt32 x, uInt32 y, uInt32 x2, MenuColor color) override;
  void vLine(uInt32 x, uInt32 y, uInt32 y2, MenuColor color) override;
  void fillRect(uInt32 x, uInt32 y, uInt32 w, uInt32 h, MenuColor color) override;
  void drawBitmap(const uInt32* bitmap, Int32 x, Int32 y, MenuColor color, Int32 h) override;
  void mapCoords(Int32& x, Int32& y) override;
  void markDirty(uInt32 x, uInt32 y, uInt32 w, uInt32 h) override;
  void setPhosphor(bool) override {}
  void clearScreen() override;

  // drawFrame and drawFrameRows from a given picture source.
  void drawFrame(const MediaSource& source);
  void drawFrameRows(const MediaSource& source, int pitch, uInt16* destination);
  // The drawing of both. The frame's top left lands at (x0, y0) of a surface of width x height
  // pixels whose rows are width pixels apart; rows and columns outside it are not written.
  void drawSource(const MediaSource& source, uInt16* pixels, int width, int height, int x0, int y0);

private:
  bool startVideo() override;
  void refreshPairTable();
  void fill(Sint32 x, Sint32 y, uInt32 w, uInt32 h, MenuColor color);

  SDL_Surface* myScreen = nullptr;
  int myPitch = 0;
  SDL_Rect myImageRect = {0, 0, 0, 0};
  std::unique_ptr<SDL_Rect[]> myRectList;
  std::unique_ptr<SDL_Rect[]> myOverlayRectList;
  int myDirtyCount = 0;
  // Without flicker mixing, two neighbouring frame bytes (read as one 16-bit index) give their
  // four screen pixels at once. Built from the colour map it was last built from.
  std::unique_ptr<uInt64[]> myPairTable;
  uInt32 myPairTableColors[256] = {};
};

#endif
