#ifndef OSYSTEMPSP_HXX
#define OSYSTEMPSP_HXX

#include "OSystem.hxx"

// The handheld's hub: the working directory as home, SDL time, the software frame buffer and
// the SDL sound output. Its main loop hands every turn to the frame buffer's frame step.
class OSystemPSP : public OSystem {
public:
  OSystemPSP();
  ~OSystemPSP() override = default;

  void runLoop() override;
  uInt32 nowMicros() const override;
  void getScreenSize(uInt32& width, uInt32& height) const override;
  FrameBuffer* createFrameBuffer() override;
  Sound* createSound() override;
};

#endif
