#ifndef TEST_HUB_HXX
#define TEST_HUB_HXX

#include "OSystem.hxx"

// The hub with the platform operations these tests never reach.
class TestHub : public OSystem {
public:
  void runLoop() override {}
  uInt32 nowMicros() const override { return 0; }
  void getScreenSize(uInt32& width, uInt32& height) const override { width = height = 0; }
  FrameBuffer* createFrameBuffer() override { return nullptr; }
  Sound* createSound() override { return nullptr; }
};

#endif
