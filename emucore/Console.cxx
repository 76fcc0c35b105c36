#include "Console.hxx"

#include "Booster.hxx"
#include "Cart.hxx"
#include "Driving.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "M6532.hxx"
#include "Paddles.hxx"
#include "Settings.hxx"
#include "Switches.hxx"
#include "System.hxx"
#include "TIA.hxx"

namespace {

Controller* makeController(const std::string& kind, Controller::Jack jack, Event& event) {
  if (kind == "BOOSTER-GRIP") return new BoosterGrip(jack, event);
  if (kind == "DRIVING") return new Driving(jack, event);
  if (kind == "KEYBOARD" || kind == "KEYPAD") return new Keyboard(jack, event);
  if (kind == "PADDLES") return new Paddles(jack, event);
  return new Joystick(jack, event);
}

} // namespace

Console::Console(const uInt8* image, uInt32 size, const Properties& properties, Settings& settings,
                 Event& event, Sound& sound)
    : myEvent(event), myProperties(properties) {
  createControllers();
  mySwitches = new Switches(myEvent, myProperties);
  createMachine(image, size, settings, sound);
}

Console::~Console() {
  delete mySystem;
  delete mySwitches;
  delete myControllers[0];
  delete myControllers[1];
}

// The controller types stay with their ports; swapping exchanges the jacks they answer for.
void Console::createControllers() {
  const bool swapped = myProperties.get(Properties::Console_SwapPorts) != "NO";
  const Controller::Jack left = swapped ? Controller::RightJack : Controller::LeftJack;
  const Controller::Jack right = swapped ? Controller::LeftJack : Controller::RightJack;
  myControllers[0] = makeController(myProperties.get(Properties::Controller_Left), left, myEvent);
  myControllers[1] = makeController(myProperties.get(Properties::Controller_Right), right, myEvent);
}

void Console::createMachine(const uInt8* image, uInt32 size, Settings& settings, Sound& sound) {
  mySystem = new System(13, 6);
  M6502* cpu = settings.getString("cpu") == "low" ? static_cast<M6502*>(new M6502Low(1))
                                                  : static_cast<M6502*>(new M6502High(1));
  M6532* riot = new M6532(*this);
  TIA* tia = new TIA(*this, settings);
  tia->setSound(sound);
  Cartridge* cart = Cartridge::makeCartridge(image, size, myProperties);
  if (!cart) {
    delete cpu;
    delete riot;
    delete tia;
    return;
  }
  mySystem->attach(cpu);
  mySystem->attach(riot);
  mySystem->attach(tia);
  mySystem->attach(cart);
  myRiot = riot;
  myCart = cart;
  myMediaSource = tia;
  mySystem->reset();
  myIsValid = true;
}
