#ifndef OSYSTEMPSP_HXX
#define OSYSTEMPSP_HXX

#include "OSystem.hxx"

// The handheld's hub: the working directory as home, SDL time, the software frame buffer and
// the SDL sound output. The main loop comes with the front end.
class OSystemPSP : public OSystem {
public:
  OSystemPSP();
  ~OSystemPSP() override = default;

  uInt32 nowMicros() const override;
  void getScreenSize(uInt32& width, uInt32& height) const override;
  FrameBuffer* createFrameBuffer() override;
  Sound* createSound() override;
};

#endif
