/*
 * Forwards plain function calls to the hub's current console, rewind buffer, sound, event handler
 * and frame buffer. The hub and the back surface are kept as bare pointers that nothing here
 * deletes, so they must outlive their use. Calls that act on the running machine test hasConsole
 * first, so they may come before the hub is set or after a console failed to build. Forward and
 * rewound frames share theRewinding, which switches the sound only when the direction changes.
 */
#include "bridges.hxx"

#include "Console.hxx"
#include "Deserializer.hxx"
#include "Event.hxx"
#include "EventHandler.hxx"
#include "FrameBuffer.hxx"
#include "MediaSrc.hxx"
#include "OSystem.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "Sound.hxx"
#include "System.hxx"

namespace {

OSystem* theHub = nullptr;
uInt16* theBackPixels = nullptr;
int theBackPitch = 0;
bool theRewinding = false;

// A console whose construction stopped early stays in the hub but has no machine to reach.
bool hasConsole() {
  return theHub && theHub->hasConsole() && theHub->console().isValid();
}

const std::string& cartridgeMD5() {
  return theHub->console().properties().get(Properties::Cartridge_MD5);
}

// The sound of frames shown going back would be noise: it is muted until play goes on.
void muteForRewind(bool rewinding) {
  if (rewinding == theRewinding) return;
  theRewinding = rewinding;
  if (theHub->hasSound()) theHub->sound().mute(rewinding);
}

} // namespace

void emu_set_hub(OSystem* hub) {
  theHub = hub;
}

OSystem* emu_hub() {
  return theHub;
}

int emu_has_console() {
  return hasConsole() ? 1 : 0;
}

void emu_run_frame() {
  if (!hasConsole()) return;
  muteForRewind(false);
  Console& console = theHub->console();
  // Recorded before the update, so the rewind buffer is handed the machine and the input as they
  // stand ahead of this frame.
  if (theHub->hasEventHandler()) theHub->rewind().record(console, *theHub->eventHandler().event());
  console.mediaSource().update();
  if (theHub->hasEventHandler() && theHub->eventHandler().doScramble()) console.scrambleRam();
}

int emu_rewind_frame() {
  if (!hasConsole() || !theHub->hasEventHandler()) return 0;
  muteForRewind(true);
  return theHub->rewind().rewindFrame(theHub->console(), *theHub->eventHandler().event()) ? 1 : 0;
}

void emu_enable_rewind(int on) {
  if (theHub) theHub->rewind().setEnabled(on != 0);
}

int emu_load_rom(const char* path) {
  return theHub && theHub->replaceConsole(path) ? 1 : 0;
}

void emu_reset() {
  if (!hasConsole()) return;
  theHub->console().system().reset();
  theHub->rewind().clear();
}

int emu_save_state(const char* path) {
  if (!hasConsole()) return 1;
  Serializer out;
  if (!out.open(path)) return 1;
  // commit runs only after saveState has succeeded; a failure of either makes the call report 1.
  const bool saved = theHub->console().system().saveState(cartridgeMD5(), out) && out.commit();
  out.close();
  return saved ? 0 : 1;
}

int emu_load_state(const char* path) {
  if (!hasConsole()) return 1;
  Deserializer in;
  if (!in.open(path)) return 1;
  const bool loaded = theHub->console().system().loadState(cartridgeMD5(), in);
  in.close();
  // Cleared only after a successful load, since the kept frames belong to the run being left; a
  // failed load leaves them in place.
  if (loaded) theHub->rewind().clear();
  return loaded ? 0 : 1;
}

int emu_peek(uInt16 address, uInt8* value) {
  *value = 0;
  // The value is zeroed again below, so the result of a failure does not depend on what peekDirect
  // left in it.
  if (hasConsole() && theHub->console().system().peekDirect(address, *value)) return 1;
  *value = 0;
  return 0;
}

int emu_poke(uInt16 address, uInt8 value) {
  return hasConsole() && theHub->console().system().pokeDirect(address, value) ? 1 : 0;
}

void emu_set_event(int id, int value) {
  // The range test comes before the cast, so an out-of-range id never becomes an Event::Type.
  if (!theHub || !theHub->hasEventHandler() || id < 0 || id >= Event::LastType) return;
  theHub->eventHandler().event()->set(Event::Type(id), value);
}

void emu_set_back_surface(uInt16* pixels, int pitch) {
  theBackPixels = pixels;
  theBackPitch = pitch;
}

void emu_draw_frame() {
  if (hasConsole() && theHub->hasFrameBuffer() && theBackPixels)
    theHub->frameBuffer().drawFrameRows(theBackPitch, theBackPixels);
}
