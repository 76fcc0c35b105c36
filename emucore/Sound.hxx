#ifndef SOUND_HXX
#define SOUND_HXX

#include "bspf.hxx"

class Serializer;
class Deserializer;

// The host's sound output. The TIA hands it every write to AUDC0..AUDV1 stamped with the bus's
// CPU cycle; the output plays them back at the right moment.
class Sound {
public:
  Sound() = default;
  virtual ~Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Whether sound is wanted at all; stored in the setting "sound".
  virtual void setEnabled(bool enabled) = 0;
  // The bus's cycle counter moved by amount (minus the elapsed cycles on a rebase).
  virtual void adjustCycles(Int32 amount) = 0;
  // 1 or 2 channels; takes effect at the next initialize().
  virtual void selectChannels(uInt32 channels) = 0;
  // The game's own frame rate (50 or 60).
  virtual void setFrameRate(uInt32 frameRate) = 0;
  virtual void initialize() = 0;
  virtual void close() = 0;
  virtual bool isInitialized() const = 0;
  virtual void mute(bool state) = 0;
  virtual void reset() = 0;
  // Queues a write of value to TIA register addr (0x15..0x1A) made at the given CPU cycle.
  virtual void set(uInt16 addr, uInt8 value, Int32 cycle) = 0;
  virtual void setVolume(Int32 percent) = 0;
  // Steps the volume by 2 percent down (-1) or up (+1).
  virtual void stepVolume(Int8 direction) = 0;
  // The "TIASound" block of a saved state.
  virtual bool load(Deserializer& in) = 0;
  virtual bool save(Serializer& out) = 0;
};

#endif
