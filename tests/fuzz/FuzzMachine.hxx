#ifndef FUZZ_MACHINE_HXX
#define FUZZ_MACHINE_HXX

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Console.hxx"
#include "Deserializer.hxx"
#include "Event.hxx"
#include "FuzzSupport.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "SettingsPSP.hxx"
#include "SoundSDL.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "bridges.hxx"

// One console on an image with a final game record, held by a hub with the program's settings
// and sound output (never opened, so nothing plays), as the bridges reach it.
class FuzzMachine {
public:
  // cpu: the setting "cpu", "high" (every bus cycle) or "low" (instruction timing).
  FuzzMachine(const uInt8* image, uInt32 size, const Properties& properties,
              const char* cpu = "high")
      : mySettings(myHub), myEvent(nullptr), mySound(myHub) {
    mySettings.setString("cpu", cpu);
    myHub.setConsole(new Console(image, size, properties, mySettings, myEvent, mySound));
  }
  ~FuzzMachine() { myHub.setConsole(nullptr); }
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

  Console& console() { return myHub.console(); }
  bool isValid() { return console().isValid(); }
  System& system() { return console().system(); }
  MediaSource& picture() { return console().mediaSource(); }
  const std::string& md5() { return console().properties().get(Properties::Cartridge_MD5); }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i)
      picture().update();
  }

  // How long the program runs, from a pace that paceOf gives (a frame under the sanitizers costs
  // several milliseconds, most of a cartridge input's time even when one input in eight runs one):
  // its top four bits clear, one in sixteen, give a whole frame (two when the next two bits are
  // clear too, so that a frame also starts after a finished one), the others 8 to 64 scan lines'
  // worth of instructions (a line's 76 cycles hold about 19).
  void runPaced(uInt8 pace) {
    constexpr uInt32 kInstructionsPerLine = 19;
    if (pace < 0x10) {
      runFrames(pace < 0x04 ? 2 : 1);
      return;
    }
    const uInt32 lines = 8 + (pace - 0x10) * 56 / 0xEF;
    system().getTia()->updateFor(lines * kInstructionsPerLine);
  }

  // An input's pace, from a digest of all its bytes: one byte would survive most mutations, so the
  // inputs that ran whole frames (which reach more code and are kept) would hand them on to what
  // is made from them, until the corpus ran frames on most inputs.
  static uInt8 paceOf(const uInt8* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    return static_cast<uInt8>(std::hash<std::string_view>{}(bytes));
  }

  // The whole machine as a state file would hold it.
  std::string state() {
    Serializer out;
    out.openBuffer();
    if (!system().saveState(md5(), out)) std::abort();
    return out.data();
  }

  // Through the front end's bridge, from a file, as a save slot is loaded.
  bool loadStateFile(const std::string& path) {
    emu_set_hub(&myHub);
    const bool loaded = emu_load_state(path.c_str()) == 0;
    emu_set_hub(nullptr);
    return loaded;
  }

  bool loadState(const std::string& bytes) {
    Deserializer in(bytes);
    return system().loadState(md5(), in);
  }

  // Both frame buffers of the TIA with the frame's size.
  std::string frames() {
    MediaSource& source = picture();
    const size_t bytes = size_t(source.width()) * source.height();
    std::string result(reinterpret_cast<const char*>(source.currentFrame()), bytes);
    result.append(reinterpret_cast<const char*>(source.previousFrame()), bytes);
    result += std::to_string(source.width()) + "x" + std::to_string(source.height());
    return result;
  }

private:
  FuzzHub myHub;
  SettingsPSP mySettings;
  Event myEvent;
  SoundSDL mySound;
};

#endif
