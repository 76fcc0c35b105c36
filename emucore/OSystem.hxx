#ifndef OSYSTEM_HXX
#define OSYSTEM_HXX

#include <string>
#include <vector>

#include "RewindBuffer.hxx"
#include "bspf.hxx"

class Console;
class EventHandler;
class FrameBuffer;
class PropertiesSet;
class Settings;
class Sound;

// The host-services hub: the run's settings, event handler, game database, frame buffer,
// sound output and current console. It owns the frame buffer, the sound output and the
// console; the settings, event handler and database register themselves and stay their
// creator's.
class OSystem {
public:
  OSystem();
  virtual ~OSystem();
  OSystem(const OSystem&) = delete;
  OSystem& operator=(const OSystem&) = delete;

  // Registration points for the objects the start-up creates around the hub.
  void attach(Settings* settings) { mySettings = settings; }
  void attach(EventHandler* eventHandler) { myEventHandler = eventHandler; }
  void attach(PropertiesSet* propertiesSet) { myPropertiesSet = propertiesSet; }

  Settings& settings() const { return *mySettings; }
  EventHandler& eventHandler() const { return *myEventHandler; }
  PropertiesSet& propSet() const { return *myPropertiesSet; }
  FrameBuffer& frameBuffer() const { return *myFrameBuffer; }
  Sound& sound() const { return *mySound; }
  Console& console() const { return *myConsole; }
  // The current game's recent past; emptied whenever another console is built.
  RewindBuffer& rewind() { return myRewind; }

  bool hasSettings() const { return mySettings != nullptr; }
  bool hasEventHandler() const { return myEventHandler != nullptr; }
  bool hasFrameBuffer() const { return myFrameBuffer != nullptr; }
  bool hasSound() const { return mySound != nullptr; }
  bool hasConsole() const { return myConsole != nullptr; }

  uInt32 frameRate() const { return myFrameRate; }
  uInt32 frameTimeUs() const { return myFrameTimeUs; }

  void setHomeDir(const std::string& path);
  void setSaveDir(const std::string& path);
  const std::string& homeDir() const { return myHomeDir; }
  const std::string& saveDir() const { return mySaveDir; }
  const std::string& userPropsPath() const { return myUserPropsPath; }
  const std::string& romPath() const { return myRomPath; }
  const std::string& features() const { return myFeatures; }

  virtual bool create();
  virtual void setFrameRate(uInt32 framesPerSecond);
  virtual void runLoop() = 0;
  virtual uInt32 nowMicros() const = 0;
  virtual void getScreenSize(uInt32& width, uInt32& height) const = 0;
  virtual void setDefaultJoystickButtons() {}
  virtual void setDefaultJoystickAxes() {}
  virtual void onPauseChange(bool /*paused*/) {}

  // The platform makes the frame buffer and the sound output (the core knows only their
  // interfaces).
  virtual FrameBuffer* createFrameBuffer() = 0;
  virtual Sound* createSound() = 0;

  bool buildFrameBuffer();
  void buildSound();
  // Replaces the console by one for the image at path (the last path when empty). On failure
  // the previous console is gone and a line starting "ERROR: " is on the error stream.
  bool buildConsole(const std::string& path);
  // The same, but a complete console that runs now survives a failed build untouched, and so
  // does the path of its image: only a good build replaces it.
  bool replaceConsole(const std::string& path);
  // Reads a plain file or the first cartridge entry of a ZIP archive, at most 512 KB, and
  // gives its MD5; a game the database does not know is added under its file name. An empty
  // image is refused: no scheme can run it.
  bool loadRomImage(const std::string& path, std::string& md5, std::vector<uInt8>& image);

protected:
  EventHandler* myEventHandler;
  FrameBuffer* myFrameBuffer;
  Sound* mySound;
  Settings* mySettings;
  PropertiesSet* myPropertiesSet;
  Console* myConsole;

  uInt32 myFrameRate;
  uInt32 myFrameTimeUs;

  std::string myHomeDir;
  std::string mySaveDir;
  std::string myUserPropsPath;
  std::string myRomPath;
  std::string myFeatures;

private:
  RewindBuffer myRewind;

  // As loadRomImage; on failure the reason for the error line, else nullptr.
  const char* readRomImage(const std::string& path, std::string& md5, std::vector<uInt8>& image);
};

#endif
