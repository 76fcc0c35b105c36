/*
 * Builds one emulated machine around a cartridge image and lets the user adjust it while it runs.
 * The host constructor merges settings into the game's properties, then creates the controllers
 * and switches, the machine, and last the video and sound. Later format and window changes write
 * the property first and then pass it on to the TIA, frame buffer, host or sound, some of them
 * through a reset. The second constructor runs without a host, so myOSystem can be null in the
 * methods below.
 */
#include "Console.hxx"

#include <cstdlib>

#include "Booster.hxx"
#include "Cart.hxx"
#include "Driving.hxx"
#include "Event.hxx"
#include "EventHandler.hxx"
#include "FrameBuffer.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "M6532.hxx"
#include "OSystem.hxx"
#include "Paddles.hxx"
#include "PropsSet.hxx"
#include "Random.hxx"
#include "Settings.hxx"
#include "Sound.hxx"
#include "Switches.hxx"
#include "System.hxx"
#include "TIA.hxx"

namespace {

struct SettingOverride {
  const char* setting;
  Properties::PropertyType property;
};

// Settings that, when not empty, replace a value of the game record; "bc" sets both ports.
const SettingOverride kOverrides[] = {
    {"type", Properties::Cartridge_Type},        {"ld", Properties::Console_LeftDifficulty},
    {"rd", Properties::Console_RightDifficulty}, {"tv", Properties::Console_TelevisionType},
    {"sp", Properties::Console_SwapPorts},       {"lc", Properties::Controller_Left},
    {"rc", Properties::Controller_Right},        {"bc", Properties::Controller_Left},
    {"bc", Properties::Controller_Right},        {"format", Properties::Display_Format},
    {"xstart", Properties::Display_XStart},      {"ystart", Properties::Display_YStart},
    {"width", Properties::Display_Width},        {"height", Properties::Display_Height},
    {"pp", Properties::Display_Phosphor},        {"hmove", Properties::Emulation_HmoveBlanks},
};

// Any other kind, an empty one included, becomes a joystick. The caller owns the result; Console
// deletes it in its destructor.
Controller* makeController(const std::string& kind, Controller::Jack jack, Event& event) {
  if (kind == "BOOSTER-GRIP") return new BoosterGrip(jack, event);
  if (kind == "DRIVING") return new Driving(jack, event);
  if (kind == "KEYBOARD" || kind == "KEYPAD") return new Keyboard(jack, event);
  if (kind == "PADDLES") return new Paddles(jack, event);
  return new Joystick(jack, event);
}

Properties recordFor(const std::string& md5, const OSystem& osystem) {
  Properties properties;
  osystem.propSet().lookupByDigest(md5, properties);
  return properties;
}

} // namespace

Console::Console(const uInt8* image, uInt32 size, const std::string& md5, OSystem& osystem)
    : myOSystem(&osystem), mySettings(osystem.settings()), myEvent(*osystem.eventHandler().event()),
      mySound(osystem.sound()), myProperties(recordFor(md5, osystem)) {
  applySettingOverrides(mySettings);
  // Set up after the overrides, so that a format given as a setting counts as set.
  myFormatWatch = FormatWatch(!myProperties.isSet(Properties::Display_Format));
  applyPalHeight();
  // Leaving here or after a failed createMachine skips the line that sets myIsValid, which marks a
  // fully built console.
  if (!fitsHostScreen()) {
    showMessage("PAL ROMS not supported, screen too small");
    return;
  }
  createControllers();
  mySwitches = new Switches(myEvent, myProperties);
  if (!createMachine(image, size, mySettings)) return;
  myOSystem->setFrameRate(gameFrameRate());
  setupVideo();
  setupSound();
  myIsValid = true;
}

// Runs without a host: the properties are used as passed, with no setting overrides or PAL height,
// and neither video nor sound is set up here.
Console::Console(const uInt8* image, uInt32 size, const Properties& properties, Settings& settings,
                 Event& event, Sound& sound)
    : myOSystem(nullptr), mySettings(settings), myEvent(event), mySound(sound),
      myProperties(properties), myFormatWatch(!properties.isSet(Properties::Display_Format)) {
  createControllers();
  mySwitches = new Switches(myEvent, myProperties);
  myIsValid = createMachine(image, size, settings);
}

// The processor, RIOT, TIA and cartridge are not deleted here, since they were handed to mySystem.
Console::~Console() {
  delete mySystem;
  delete mySwitches;
  delete myControllers[0];
  delete myControllers[1];
}

void Console::applySettingOverrides(const Settings& settings) {
  // Rows apply in table order, so with both "lc" and "bc" set, "bc" decides the left port.
  for (const SettingOverride& o : kOverrides) {
    const std::string& value = settings.getString(o.setting);
    if (!value.empty()) myProperties.set(o.property, value);
  }
}

// A PAL picture has more lines: the record's usual NTSC height of 210 becomes 250.
void Console::applyPalHeight() {
  // Other heights are kept, and a second call changes nothing, as 250 no longer matches.
  if (myProperties.get(Properties::Display_Format) == "PAL" &&
      myProperties.get(Properties::Display_Height) == "210")
    myProperties.set(Properties::Display_Height, "250");
}

void Console::programFrameDone(uInt32 lines) {
  if (myFormatWatch.frameDone(lines)) switchToPal();
}

// As if the record had said PAL from the start, but without a reset: the game runs on. The TIA
// takes the palette, colour loss, scanline limit and window from the next frame; the frame buffer,
// the host and the sound output get the new height and frame rate.
void Console::switchToPal() {
  myProperties.set(Properties::Display_Format, "PAL");
  // Needs the PAL value from the line above, and comes before applyRecord so that the TIA finds
  // the height 250.
  applyPalHeight();
  tia().applyRecord();
  setupVideo();
  setFrameRate(gameFrameRate());
}

bool Console::fitsHostScreen() const {
  uInt32 width = 0, height = 0;
  myOSystem->getScreenSize(width, height);
  // The frame buffer is opened at twice the TIA's width, so a width of 160 needs 320 host pixels.
  return Int32(width) >= 2 * propertyNumber(Properties::Display_Width) &&
         Int32(height) >= propertyNumber(Properties::Display_Height);
}

// The controller types stay with their ports; swapping exchanges the jacks they answer for.
void Console::createControllers() {
  // Anything other than "NO" counts as swapped.
  const bool swapped = myProperties.get(Properties::Console_SwapPorts) != "NO";
  const Controller::Jack left = swapped ? Controller::RightJack : Controller::LeftJack;
  const Controller::Jack right = swapped ? Controller::LeftJack : Controller::RightJack;
  myControllers[0] = makeController(myProperties.get(Properties::Controller_Left), left, myEvent);
  myControllers[1] = makeController(myProperties.get(Properties::Controller_Right), right, myEvent);
}

bool Console::createMachine(const uInt8* image, uInt32 size, Settings& settings) {
  mySystem = new System(13, 6);
  M6502* cpu = settings.getString("cpu") == "low" ? static_cast<M6502*>(new M6502Low(1))
                                                  : static_cast<M6502*>(new M6502High(1));
  M6532* riot = new M6532(*this);
  TIA* tia = new TIA(*this, settings);
  tia->setSound(mySound);
  Cartridge* cart = Cartridge::makeCartridge(image, size, myProperties);
  if (!cart) {
    // Nothing is attached yet, so the devices are freed by hand; mySystem is left to the
    // destructor.
    delete cpu;
    delete riot;
    delete tia;
    return false;
  }
  mySystem->attach(cpu);
  mySystem->attach(riot);
  mySystem->attach(tia);
  // Attached after the TIA, because CartridgeUA, CartridgeMC and CartridgeSliced save the page
  // owner they find at install and pass accesses on to it.
  mySystem->attach(cart);
  myRiot = riot;
  myCart = cart;
  myMediaSource = tia;
  // A 6502 fetches its start address from 0xFFFC and 0xFFFD, which lie in the cartridge, so the
  // reset waits until that is attached.
  mySystem->reset();
  return true;
}

// The setting "framerate" when it is not 0, else the television standard's own rate.
uInt32 Console::gameFrameRate() const {
  const Int32 rate = mySettings.getInt("framerate");
  if (rate > 0) return uInt32(rate);
  return myProperties.get(Properties::Display_Format) == "PAL" ? 50 : 60;
}

void Console::setFrameRate(uInt32 framesPerSecond) {
  if (myOSystem) myOSystem->setFrameRate(framesPerSecond);
  mySound.setFrameRate(framesPerSecond);
}

void Console::setupSound() {
  mySound.close();
  mySound.selectChannels(myProperties.get(Properties::Cartridge_Sound) == "STEREO" ? 2 : 1);
  mySound.setFrameRate(gameFrameRate());
  mySound.initialize();
}

void Console::showMessage(const std::string& message) {
  if (myOSystem && myOSystem->hasFrameBuffer()) myOSystem->frameBuffer().displayMessage(message);
}

void Console::setupVideo() {
  if (!myOSystem || !myOSystem->hasFrameBuffer()) return;
  FrameBuffer& frameBuffer = myOSystem->frameBuffer();
  // Reads the size from myMediaSource, so createMachine must have succeeded. The palette follows
  // once the buffer is initialised.
  frameBuffer.initialize("", 2 * myMediaSource->width(), myMediaSource->height());
  frameBuffer.setPhosphor(myProperties.get(Properties::Display_Phosphor) == "YES");
  applyPalette();
}

void Console::applyPalette() {
  if (myOSystem && myOSystem->hasFrameBuffer())
    myOSystem->frameBuffer().applyPalette(myMediaSource->palette());
}

// An empty name steps from standard to original to z26 and back; an unknown current value also
// leads to standard. A given name must match "Original" or "Z26" exactly, else standard is taken.
void Console::cyclePalette(const std::string& name) {
  std::string palette;
  if (name.empty()) {
    const std::string& current = mySettings.getString("palette");
    palette = current == "standard" ? "original" : current == "original" ? "z26" : "standard";
  } else {
    palette = name == "Original" ? "original" : name == "Z26" ? "z26" : "standard";
  }
  mySettings.setString("palette", palette);
  applyPalette();
}

void Console::flipPhosphor() {
  const bool on = myProperties.get(Properties::Display_Phosphor) != "YES";
  myProperties.set(Properties::Display_Phosphor, on ? "Yes" : "No");
  showMessage(on ? "Phosphor effect enabled" : "Phosphor effect disabled");
  if (myOSystem && myOSystem->hasFrameBuffer()) myOSystem->frameBuffer().setPhosphor(on);
  applyPalette();
}

void Console::flipFormat() {
  myFormatWatch.stop(); // the user has chosen
  const std::string& format = myProperties.get(Properties::Display_Format);
  // Stays 60 for a format other than NTSC or PAL, which is left alone without a reset. The
  // "framerate" setting plays no part here.
  uInt32 rate = 60;
  if (format == "NTSC" || format == "PAL") {
    // Worked out before the set below, because format may refer to the very string that set
    // changes.
    const bool toPal = format == "NTSC";
    myProperties.set(Properties::Display_Format, toPal ? "PAL" : "NTSC");
    mySystem->reset();
    showMessage(toPal ? "PAL Mode" : "NTSC Mode");
    rate = toPal ? 50 : 60;
  }
  applyPalette();
  setFrameRate(rate);
}

void Console::selectChannels(uInt32 count) {
  mySound.selectChannels(count);
  myProperties.set(Properties::Cartridge_Sound, count == 2 ? "Stereo" : "Mono");
}

void Console::enableObjects(bool on) {
  tia().setAllObjectsEnabled(on);
  showMessage(std::string("TIA bits") + (on ? " enabled" : " disabled"));
}

void Console::toggleObject(uInt32 index, const std::string& label) {
  // toggleObject returns the state before the change, so the message names the opposite.
  const bool wasOn = tia().toggleObject(index);
  showMessage(label + (wasOn ? " disabled" : " enabled"));
}

// Ands the RIOT's RAM with random bytes, stepping 0 to 3 addresses at a time (a step of 0
// scrambles the same byte again).
void Console::scrambleRam() {
  RandomGenerator random;
  // The AND can only clear bits: 0xF0 with a random 0x3C leaves 0x30. Steps of 2 or 3 pass over
  // addresses, so some bytes stay as they were.
  for (uInt32 address = 0x80; address < 0x100; address += random.next() & 3) {
    const uInt16 a = uInt16(address);
    mySystem->poke(a, uInt8(mySystem->peek(a) & random.next()));
  }
}

Int32 Console::propertyNumber(Properties::PropertyType key) const {
  // Text without a leading number, such as an empty string, gives 0.
  return Int32(std::strtol(myProperties.get(key).c_str(), nullptr, 10));
}

// A new window value: stored, taken by the TIA at the reset, and announced.
void Console::changeWindow(Properties::PropertyType key, Int32 value, const std::string& label) {
  // The reset has to come before setupVideo: it makes the TIA take the value, and setupVideo then
  // reads the resulting size. Callers check the limits first.
  myProperties.set(key, std::to_string(value));
  mySystem->reset();
  setupVideo();
  showMessage(label + std::to_string(value));
}

// Moves by 4 within 0 to 80. With a width of 160 even a start of 4 is refused, since 4 + 160 runs
// past 160.
void Console::moveXStart(int direction) {
  const Int32 value = propertyNumber(Properties::Display_XStart) + (direction > 0 ? 4 : -4);
  if (direction > 0 && value > 80) return showMessage("XStart at maximum");
  if (direction > 0 && value + propertyNumber(Properties::Display_Width) > 160)
    return showMessage("XStart no effect");
  if (direction < 0 && value < 0) return showMessage("XStart at minimum");
  changeWindow(Properties::Display_XStart, value, "XStart ");
}

void Console::moveYStart(int direction) {
  const Int32 value = propertyNumber(Properties::Display_YStart) + (direction > 0 ? 1 : -1);
  if (direction > 0 && value > 64) return showMessage("YStart at maximum");
  if (direction < 0 && value < 0) return showMessage("YStart at minimum");
  changeWindow(Properties::Display_YStart, value, "YStart ");
}

void Console::adjustWidth(int direction) {
  const Int32 value = propertyNumber(Properties::Display_Width) + (direction > 0 ? 4 : -4);
  // A width off the grid of 4 cannot grow: 150 would give 154, which leaves a remainder of 2 and
  // is reported as the maximum.
  if (direction > 0 && (value > 160 || value % 4 != 0)) return showMessage("Width at maximum");
  if (direction > 0 && value + propertyNumber(Properties::Display_XStart) > 160)
    return showMessage("Width no effect");
  if (direction < 0 && value < 80) return showMessage("Width at minimum");
  changeWindow(Properties::Display_Width, value, "Width ");
}

// Moves by one line within 100 to 256, so 250 can still grow by 6.
void Console::adjustHeight(int direction) {
  const Int32 value = propertyNumber(Properties::Display_Height) + (direction > 0 ? 1 : -1);
  if (direction > 0 && value > 256) return showMessage("Height at maximum");
  if (direction < 0 && value < 100) return showMessage("Height at minimum");
  changeWindow(Properties::Display_Height, value, "Height ");
}

// Valid only after createMachine has succeeded; the pointer is not tested.
TIA& Console::tia() const {
  return *mySystem->getTia();
}
