#include "OSystem.hxx"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <strings.h>
#include <unzip.h>

#include "Assert.hxx"
#include "Console.hxx"
#include "EventHandler.hxx"
#include "FileReader.hxx"
#include "FrameBuffer.hxx"
#include "MD5.hxx"
#include "Props.hxx"
#include "PropsSet.hxx"
#include "Settings.hxx"
#include "Sound.hxx"

namespace {

// Largest image read, from a plain file or a ZIP entry alike.
constexpr uInt32 kMaxImageSize = 524288;

// The length test keeps the suffix pointer inside the string. Case is ignored, so "GAME.BIN"
// matches, and a folder entry such as "roms.bin/" does not, because it ends in a slash.
bool isCartridgeName(const char* name) {
  const size_t length = std::strlen(name);
  if (length <= 3) return false;
  const char* suffix = name + length - 4;
  return strcasecmp(suffix, ".bin") == 0 || strcasecmp(suffix, ".a26") == 0;
}

// The first entry named like a cartridge image, read up to the image limit. An entry that
// delivers fewer bytes than it claims, or fails its check, fails the load.
bool readZipImage(unzFile zip, std::vector<uInt8>& image) {
  if (unzGoToFirstFile(zip) != UNZ_OK) return false;
  unz_file_info info;
  // minizip leaves a name that fills the buffer unterminated: read at most 1023 characters.
  char name[1024] = {};
  for (;;) {
    if (unzGetCurrentFileInfo(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    if (isCartridgeName(name)) break;
    if (unzGoToNextFile(zip) != UNZ_OK) return false;
  }
  if (info.uncompressed_size == 0) return true; // refused as empty with a plain empty file
  if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
  const uLong wanted = std::min<uLong>(info.uncompressed_size, kMaxImageSize);
  image.assign(kMaxImageSize, 0);
  uLong got = 0;
  // One call may deliver less than was asked for, so reading goes on until the wanted count is
  // reached; 0 means the entry ended early and a negative value is an error.
  while (got < wanted) {
    const int n = unzReadCurrentFile(zip, image.data() + got, unsigned(wanted - got));
    if (n <= 0) break;
    got += uLong(n);
  }
  const bool whole = info.uncompressed_size > kMaxImageSize;
  const int closed = unzCloseCurrentFile(zip);
  if (got != wanted || (!whole && closed != UNZ_OK)) return false;
  image.resize(got);
  return true;
}

bool readPlainImage(const std::string& path, std::vector<uInt8>& image) {
  FileReader file;
  if (!file.open(path, kMaxImageSize)) return false;
  uInt8 chunk[65536];
  size_t got;
  while ((got = file.read(chunk, sizeof chunk)) > 0)
    image.insert(image.end(), chunk, chunk + got);
  return !file.failed();
}

// minizip's own open would block on a FIFO and read a device: it opens through the same check.
voidpf ZCALLBACK openRegularForZip(voidpf, const char* path, int) {
  return FileReader::openStream(path);
}

unzFile openZip(const std::string& path) {
  zlib_filefunc_def functions;
  fill_fopen_filefunc(&functions);
  functions.zopen_file = openRegularForZip;
  return unzOpen2(path.c_str(), &functions);
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

OSystem::OSystem()
    : myEventHandler(nullptr), myFrameBuffer(nullptr), mySound(nullptr), mySettings(nullptr),
      myPropertiesSet(nullptr), myConsole(nullptr), myFrameRate(0), myFrameTimeUs(0) {}

// The console goes first, while the frame buffer and sound output still exist. The settings, event
// handler and database are not deleted here because the hub doesn't own them.
OSystem::~OSystem() {
  delete myConsole;
  delete myFrameBuffer;
  delete mySound;
}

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

// The frame time is cut to whole microseconds: 60 frames per second gives 16666. A rate of 0 gives
// a time of 0 instead of a division by zero.
void OSystem::setFrameRate(uInt32 framesPerSecond) {
  myFrameRate = framesPerSecond;
  myFrameTimeUs = framesPerSecond == 0 ? 0 : uInt32(1000000.0 / framesPerSecond);
}

// Settings must already be attached, since the chosen video mode is written to them. References
// taken earlier from frameBuffer() dangle after this call.
bool OSystem::buildFrameBuffer() {
  delete myFrameBuffer;
  myFrameBuffer = createFrameBuffer();
  mySettings->setString("video", "soft");
  return true;
}

void OSystem::buildSound() {
  delete mySound;
  mySound = createSound();
}

bool OSystem::buildConsole(const std::string& path) {
  delete myConsole;
  myConsole = nullptr;
  if (!path.empty())
    myRomPath = path;
  else if (myRomPath.empty()) {
    std::cerr << "ERROR: Rom file not specified ..." << std::endl;
    return false;
  }
  std::string md5;
  std::vector<uInt8> image;
  if (const char* problem = readRomImage(myRomPath, md5, image)) {
    std::cerr << "ERROR: " << problem << " " << myRomPath << " ..." << std::endl;
    return false;
  }
  require(mySound && mySettings && myEventHandler && myPropertiesSet, "emucore/OSystem",
          "OSystem::buildConsole(const std::string&)", "the run's services exist");
  myConsole = new Console(image.data(), uInt32(image.size()), md5, *this);
  if (!myConsole->isValid()) {
    std::cerr << "ERROR: Couldn't create console for " << myRomPath << " ..." << std::endl;
    return false;
  }
  myEventHandler->resetForConsole();
  // Only a new console makes the kept states another game's: a failed replace keeps them.
  myRewind.clear();
  return true;
}

bool OSystem::replaceConsole(const std::string& path) {
  if (!myConsole || !myConsole->isValid()) return buildConsole(path);
  Console* running = myConsole;
  const std::string runningPath = myRomPath;
  myConsole = nullptr; // so buildConsole does not delete it
  if (buildConsole(path)) {
    delete running;
    return true;
  }
  delete myConsole;
  myConsole = running;
  myRomPath = runningPath;
  return false;
}

bool OSystem::loadRomImage(const std::string& path, std::string& md5, std::vector<uInt8>& image) {
  return readRomImage(path, md5, image) == nullptr;
}

const char* OSystem::readRomImage(const std::string& path, std::string& md5,
                                  std::vector<uInt8>& image) {
  image.clear();
  bool loaded;
  if (unzFile zip = openZip(path)) {
    loaded = readZipImage(zip, image);
    unzClose(zip);
  } else {
    loaded = readPlainImage(path, image);
  }
  if (!loaded) {
    image.clear();
    return "Couldn't open";
  }
  if (image.empty()) return "Empty cartridge image";
  md5 = MD5(image.data(), uInt32(image.size()));
  Properties properties;
  myPropertiesSet->lookupByDigest(md5, properties);
  if (properties.get(Properties::Cartridge_Name) == "Untitled") {
    properties.set(Properties::Cartridge_MD5, md5);
    properties.set(Properties::Cartridge_Name, baseName(path));
    myPropertiesSet->addRecord(properties, true);
  }
  return nullptr;
}
