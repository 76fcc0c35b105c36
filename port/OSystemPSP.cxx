#include "OSystemPSP.hxx"

#include <SDL.h>
#include <unistd.h>

#include "EventHandler.hxx"
#include "FrameBufferSoft.hxx"
#include "SoundSDL.hxx"

namespace {
constexpr size_t kDirBufferSize = 128;
}

// A working directory longer than the buffer leaves both directories empty.
OSystemPSP::OSystemPSP() {
  char cwd[kDirBufferSize];
  if (!getcwd(cwd, sizeof(cwd))) return;
  setHomeDir(cwd);
  setSaveDir(std::string(cwd) + "/state");
}

// Both display pages start black; nothing sets the quit flag, so the loop ends with the process.
void OSystemPSP::runLoop() {
  for (int page = 0; page < 2; ++page)
    frameBuffer().clearScreen();
  while (!eventHandler().doQuit()) {
    eventHandler().poll();
    frameBuffer().update();
  }
}

uInt32 OSystemPSP::nowMicros() const {
  return SDL_GetTicks() * 1000;
}

void OSystemPSP::getScreenSize(uInt32& width, uInt32& height) const {
  width = 480;
  height = 272;
}

FrameBuffer* OSystemPSP::createFrameBuffer() {
  return new FrameBufferSoft(*this);
}

Sound* OSystemPSP::createSound() {
  return new SoundSDL(*this);
}
