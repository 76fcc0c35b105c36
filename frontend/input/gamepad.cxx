#include "input/gamepad.hxx"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <strings.h>

#include "FileReader.hxx"
#include "input/buttons.hxx"

bool gamepad_active = false;

namespace {

// SDL numbers a joystick's buttons from 0; the order file may name this many.
constexpr int kMaxButtons = 32;
// A stick's position counts as a direction beyond a third of its half range.
constexpr int kDeadZone = 32768 / 3;

struct ButtonName {
  const char* name;
  uInt32 bits;
};
constexpr ButtonName kButtonNames[] = {
    {"UP", kButtonUp},
    {"RIGHT", kButtonRight},
    {"DOWN", kButtonDown},
    {"LEFT", kButtonLeft},
    {"A", kButtonA},
    {"B", kButtonB},
    {"X", kButtonX},
    {"Y", kButtonY},
    {"L", kButtonL},
    {"R", kButtonR},
    {"LTRIGGER", kButtonL},
    {"RTRIGGER", kButtonR},
    {"SELECT", kButtonSelect},
    {"START", kButtonStart},
    {"JOY_FIRE", kButtonJoyFire},
    {"VOLUME_UP", kButtonVolumeUp},
    {"VOLUME_DOWN", kButtonVolumeDown},
};
using Order = std::array<uInt32, kMaxButtons>;
constexpr Order default_order() {
  constexpr uInt32 kFirst[] = {kButtonA, kButtonB, kButtonX,      kButtonY,
                               kButtonL, kButtonR, kButtonSelect, kButtonStart};
  Order order{};
  for (size_t button = 0; button < std::size(kFirst); ++button)
    order[button] = kFirst[button];
  return order;
}

// The hat's positions as SDL reports them, diagonals included.
struct HatBits {
  Uint8 hat;
  uInt32 bits;
};
constexpr HatBits kHatBits[] = {
    {SDL_HAT_UP, kButtonUp},
    {SDL_HAT_RIGHT, kButtonRight},
    {SDL_HAT_DOWN, kButtonDown},
    {SDL_HAT_LEFT, kButtonLeft},
};
// Axis 0 is left and right, axis 1 up and down: the bit below and above the dead zone.
constexpr uInt32 kAxisBits[2][2] = {{kButtonLeft, kButtonRight}, {kButtonUp, kButtonDown}};

Order theOrder = default_order(); // the state bits of each SDL button
bool theHeld[kMaxButtons] = {};
uInt32 theHat = 0;
uInt32 theAxes[2] = {};

uInt32 bits_named(const std::string& name) {
  for (const ButtonName& button : kButtonNames)
    if (strcasecmp(button.name, name.c_str()) == 0) return button.bits;
  return 0;
}

std::string trimmed(const std::string& line) {
  const char* blanks = " \t\r\n";
  const size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

uInt32 hat_bits(Uint8 hat) {
  uInt32 bits = 0;
  for (const HatBits& h : kHatBits)
    if (hat & h.hat) bits |= h.bits;
  return bits;
}

uInt32 axis_bits(int axis, Sint16 value) {
  if (value < -kDeadZone) return kAxisBits[axis][0];
  if (value > kDeadZone) return kAxisBits[axis][1];
  return 0;
}

} // namespace

void reset_gamepad_buttons() {
  theOrder = default_order();
}

int load_gamepad_file(const char* path) {
  reset_gamepad_buttons();
  // A line longer than any name names nothing; what lies past the bound is never read.
  constexpr size_t kMaxLine = 64;
  FileReader file;
  if (!file.open(path, FileReader::kTextLimit)) return 1;
  theOrder.fill(0);
  std::string line;
  for (int button = 0; button < kMaxButtons && file.getLine(line, kMaxLine); ++button)
    theOrder[button] = bits_named(trimmed(line));
  return 0;
}

bool take_gamepad_event(const SDL_Event& event) {
  switch (event.type) {
  case SDL_JOYBUTTONDOWN:
  case SDL_JOYBUTTONUP:
    if (event.jbutton.which == 0 && event.jbutton.button < kMaxButtons)
      theHeld[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
    return true;
  case SDL_JOYHATMOTION:
    if (event.jhat.which == 0 && event.jhat.hat == 0) theHat = hat_bits(event.jhat.value);
    return true;
  case SDL_JOYAXISMOTION:
    if (event.jaxis.which == 0 && event.jaxis.axis < 2)
      theAxes[event.jaxis.axis] = axis_bits(event.jaxis.axis, event.jaxis.value);
    return true;
  default:
    return false;
  }
}

uInt32 gamepad_state() {
  uInt32 state = theHat | theAxes[0] | theAxes[1];
  for (int button = 0; button < kMaxButtons; ++button)
    if (theHeld[button]) state |= theOrder[button];
  return state;
}

void clear_gamepad() {
  std::fill(std::begin(theHeld), std::end(theHeld), false);
  theHat = 0;
  theAxes[0] = theAxes[1] = 0;
}
