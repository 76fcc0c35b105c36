#ifndef MEDIASRC_HXX
#define MEDIASRC_HXX

#include "bspf.hxx"

class Sound;

// Where the frame buffer takes its pictures from: finished frames of TIA colour bytes (one
// byte per pixel, width() bytes per row) and the palette that turns them into 0xRRGGBB.
class MediaSource {
public:
  MediaSource() = default;
  virtual ~MediaSource() = default;
  MediaSource(const MediaSource&) = delete;
  MediaSource& operator=(const MediaSource&) = delete;

  // Runs the machine for one frame.
  virtual void update() = 0;
  virtual const uInt8* currentFrame() const = 0;
  virtual const uInt8* previousFrame() const = 0;
  virtual const uInt32* palette() const = 0;
  virtual uInt32 height() const = 0;
  virtual uInt32 width() const = 0;
  // The beam's scanline within the current frame.
  virtual uInt32 scanlines() const = 0;
  virtual void setSound(Sound& sound) = 0;
};

#endif
