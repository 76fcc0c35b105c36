#include "OSystem.hxx"

OSystem::OSystem()
    : myEventHandler(nullptr), myFrameBuffer(nullptr), mySound(nullptr), mySettings(nullptr),
      myPropertiesSet(nullptr), myConsole(nullptr), myFrameRate(0), myFrameTimeUs(0) {}

OSystem::~OSystem() {}

// This platform has no directory layer: the paths are only recorded.
void OSystem::setHomeDir(const std::string& path) {
  myHomeDir = path;
}

void OSystem::setSaveDir(const std::string& path) {
  mySaveDir = path;
}

bool OSystem::create() {
  myFeatures += "Sound ";
  return true;
}

void OSystem::setFrameRate(uInt32 framesPerSecond) {
  myFrameRate = framesPerSecond;
  myFrameTimeUs = framesPerSecond == 0 ? 0 : uInt32(1000000.0 / framesPerSecond);
}
