#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Cart.hxx"
#include "Console.hxx"
#include "Event.hxx"
#include "M6502High.hxx"
#include "M6532.hxx"
#include "Props.hxx"
#include "Serializer.hxx"
#include "Settings.hxx"
#include "System.hxx"
#include "carts/CartBus.hxx"
#include "shared/TestDevices.hxx"

namespace {

// A 4K program that sets the timer and waits for it with a load and a BNE back to the load,
// then counts the wait in RAM and starts again.
std::vector<uInt8> waitProgram(uInt8 timer, uInt16 intervalRegister, uInt8 load,
                               uInt16 readRegister) {
  std::vector<uInt8> image(4096, 0xEA);
  // clang-format off
  const std::vector<uInt8> code = {
      0xA9, timer,                                                  // F000 lda #timer
      0x8D, uInt8(intervalRegister), uInt8(intervalRegister >> 8), // F002 sta TIMxT
      load, uInt8(readRegister), uInt8(readRegister >> 8),          // F005 ld? INTIM
      0xD0, 0xFB,                                                   // F008 bne F005
      0xE6, 0x80,                                                   // F00A inc $80
      0x4C, 0x00, 0xF0};                                            // F00C jmp F000
  // clang-format on
  std::copy(code.begin(), code.end(), image.begin());
  image[0xFFC] = image[0xFFE] = 0x00;
  image[0xFFD] = image[0xFFF] = 0xF0;
  return image;
}

// The console's bus with the cycle-exact CPU, the RIOT, a TIA stand-in and the cartridge.
struct Machine {
  explicit Machine(const std::vector<uInt8>& image)
      : settings(hub), event(nullptr), helperImage(4096, 0xEA),
        helper(helperImage.data(), 4096, Properties(), settings, event, sound), system(13, 6) {
    Properties properties;
    properties.set(Properties::Cartridge_Type, "4K");
    system.attach(cpu);
    system.attach(new M6532(helper));
    system.attach(new FakeTia);
    system.attach(Cartridge::makeCartridge(image.data(), image.size(), properties));
    system.reset();
  }
  // Everything a saved state holds: clock, registers, access counts, RAM and the timer.
  std::string state() {
    Serializer out;
    out.openBuffer();
    EXPECT_TRUE(system.saveState("wait", out));
    return out.data();
  }

  QuietHub hub;
  Settings settings;
  SilentSound sound;
  Event event;
  std::vector<uInt8> helperImage;
  Console helper;
  System system;
  M6502High* cpu = new M6502High(1);
};

struct WaitCase {
  const char* what;
  uInt8 timer;
  uInt16 intervalRegister;
  uInt8 load;
  uInt16 readRegister;
};

// A budget of one instruction never lets the processor count turns of the loop instead of
// running them, so running instruction by instruction is the reference for any larger budget.
TEST(WaitLoop, CountedTurnsLeaveTheMachineAsRunTurns) {
  const WaitCase cases[] = {
      {"LDA INTIM, TIM64T", 43, 0x0296, 0xAD, 0x0284},
      {"LDX INTIM, T1024T", 3, 0x0297, 0xAE, 0x0284},
      {"LDY INTIM mirror, TIM8T", 200, 0x0295, 0xAC, 0x0286},
      {"LDA INTIM, TIM1T", 90, 0x0294, 0xAD, 0x0284},
      // Reads that pass 0 between turns see the expired timer, whose reads change its state.
      {"LDA INTIM, TIM1T, 0 passed", 95, 0x0294, 0xAD, 0x0284},
      {"timer at 1", 1, 0x0296, 0xAD, 0x0284},
  };
  for (const WaitCase& c : cases) {
    const std::vector<uInt8> image =
        waitProgram(c.timer, c.intervalRegister, c.load, c.readRegister);
    for (const uInt32 budget : {5u, 64u, 333u, 1001u, 2600u}) {
      Machine whole(image), stepped(image);
      whole.cpu->execute(budget);
      for (uInt32 i = 0; i < budget; ++i)
        stepped.cpu->execute(1);
      EXPECT_EQ(whole.system.cycles(), stepped.system.cycles()) << c.what << ", " << budget;
      EXPECT_EQ(whole.state(), stepped.state()) << c.what << ", " << budget;
    }
  }
}

} // namespace
