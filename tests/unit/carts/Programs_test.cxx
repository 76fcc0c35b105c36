#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "CartBus.hxx"
#include "Console.hxx"
#include "Event.hxx"
#include "M6502.hxx"
#include "M6502High.hxx"
#include "M6532.hxx"
#include "Props.hxx"
#include "Settings.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "shared/TestDevices.hxx"

namespace {

// The console's bus with the CPU, the RIOT, a TIA stand-in and the cartridge, attached in that
// order. A console of its own supplies the RIOT's controllers and switches.
struct Machine {
  Machine(const std::vector<uInt8>& image, const char* type)
      : settings(hub), event(nullptr), helperImage(4096, 0xEA),
        helper(helperImage.data(), 4096, Properties(), settings, event, sound), system(13, 6) {
    Properties properties;
    properties.set(Properties::Cartridge_Type, type);
    cart = Cartridge::makeCartridge(image.data(), image.size(), properties);
    cpu = new M6502High(1);
    riot = new M6532(helper);
    system.attach(cpu);
    system.attach(riot);
    system.attach(tia);
    if (cart) system.attach(cart);
    int size = 0;
    ram = riot->getRamBlock(size);
  }
  // Runs from reset until the program writes its done marker; false if it never does.
  bool run() {
    std::fill_n(ram, 128, 0);
    system.reset();
    for (int chunk = 0; chunk < 100 && ram[0x7F] != kDone; ++chunk)
      cpu->execute(1000);
    return ram[0x7F] == kDone;
  }

  static constexpr uInt8 kDone = 0x5A;
  QuietHub hub;
  Settings settings;
  SilentSound sound;
  Event event;
  std::vector<uInt8> helperImage;
  Console helper;
  System system;
  M6502High* cpu;
  M6532* riot;
  FakeTia* tia = new FakeTia;
  Cartridge* cart = nullptr;
  uInt8* ram;
};

struct ProgramCase {
  const char* program;
  const char* type;
  std::vector<uInt8> report; // RIOT RAM from 0x80 on
  // Too little of the scheme in the image for detection: the MC program is 4 KB, which the size
  // rules take for 4K, and the 3E program selects a ROM slice (a store to $3F) only once.
  bool needsType = false;
  // The report bytes that are the TIA's answer, as the real TIA gives them: bit 7 of INPT4 set
  // (fire released) and the low six bits of the last byte on the bus, the address byte 0x0C;
  // CXM0P at $0240 with no collision and the address's high byte 0x02.
  std::vector<std::pair<size_t, uInt8>> realTia = {};
};

const ProgramCase kPrograms[] = {
    {"bank_2k", "2K", {0x2C, 0x2C}},
    {"bank_4k", "4K", {0x4A, 0x4B}},
    {"bank_f8", "F8", {0xB1, 0xB0, 0xB1, 0xB0}},
    {"bank_f8_jumps", "F8", {0xB1, 0xB0, 0x0C, 0xB1, 0xD1}},
    {"bank_f6", "F6", {0xB0, 0xB3, 0xB1, 0xB2, 0xB0}},
    {"bank_f4", "F4", {0xB7, 0xB0, 0xB2, 0xB7, 0xB5}},
    {"bank_mb", "MB", {0xB1, 0xB4, 0xB0, 0xB1}},
    {"bank_ua", "UA", {0xB0, 0xB1, 0xB0, 0x00, 0xA0}, false, {{4, 0x02}}},
    {"bank_fe", "FE", {0xFA, 0xFB, 0xEE}},
    {"bank_e0", "E0", {0xE4, 0xE5, 0xE6, 0xE3, 0xE0, 0xE7, 0xE7}},
    {"bank_3f", "3F", {0x30, 0x32, 0x32, 0x33, 0xAC, 0x31}, false, {{4, 0x8C}}},
    {"bank_3f64", "3F", {0x40, 0x45, 0x54, 0x41, 0x5F}},
    {"bank_f8sc", "F8SC", {0x55, 0xC1, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_f6sc", "F6SC", {0x55, 0xC0, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_f6sc_leftover", "F6SC", {0x11, 0x22, 0x33, 0x44, 0x55, 0xAA, 0xB3}},
    {"bank_f4sc", "F4SC", {0x55, 0xC7, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_fasc", "FASC", {0x55, 0xC2, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_e7", "E7", {0x70, 0x73, 0xA5, 0x77, 0x5C, 0x3C, 0x70}},
    {"bank_e7_pointers", "E7", {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0xA5, 0x5C, 0x3C, 0x70}},
    {"bank_cv", "CV", {0xCA, 0x77, 0x9C, 0x77}},
    {"bank_mc", "MC", {0x7C, 0x7E, 0x99, 0x00, 0x00, 0xAC}, true, {{5, 0x8C}}},
    {"bank_3e", "3E", {0x30, 0xE2, 0xE2, 0x31, 0xE1, 0xE1, 0xAC}, true, {{6, 0x8C}}},
};

// The cartridge runs the program, which reports what it saw.
void expectReport(const ProgramCase& c, const char* type) {
  const std::vector<uInt8> image = readProgram(std::string(c.program) + ".bin");
  ASSERT_FALSE(image.empty()) << c.program;
  Machine machine(image, type);
  ASSERT_NE(machine.cart, nullptr) << c.program;
  EXPECT_EQ(std::string(machine.cart->name()), std::string("Cartridge") + c.type) << c.program;
  ASSERT_TRUE(machine.run()) << c.program;
  const std::vector<uInt8> seen(machine.ram, machine.ram + c.report.size());
  EXPECT_EQ(seen, c.report) << c.program;
}

TEST(BankPrograms, WhatTheCpuSees) {
  for (const ProgramCase& c : kPrograms)
    expectReport(c, c.type);
}

// A whole console built from the program, with the CPU the "cpu" setting selects; the TIA's
// frames run the program.
struct ConsoleMachine {
  ConsoleMachine(const std::vector<uInt8>& image, const char* type, const char* cpu)
      : settings(hub), event(nullptr) {
    settings.setString("cpu", cpu);
    Properties properties;
    properties.set(Properties::Cartridge_Type, type);
    console = std::make_unique<Console>(image.data(), static_cast<uInt32>(image.size()), properties,
                                        settings, event, sound);
  }
  // True once the program wrote its done marker; the RIOT's power-on RAM is cleared first.
  bool run() {
    System& system = console->system();
    for (uInt16 address = 0x80; address < 0x100; ++address)
      system.poke(address, 0);
    system.reset();
    for (int frame = 0; frame < 10 && system.peek(0xFF) != Machine::kDone; ++frame)
      system.getTia()->update();
    return system.peek(0xFF) == Machine::kDone;
  }
  std::vector<uInt8> report(size_t size) {
    std::vector<uInt8> seen;
    for (uInt16 i = 0; i < size; ++i)
      seen.push_back(console->system().peek(static_cast<uInt16>(0x80 + i)));
    return seen;
  }

  QuietHub hub;
  Settings settings;
  SilentSound sound;
  Event event;
  std::unique_ptr<Console> console;
};

// On the console the TIA is attached before the cartridge, so the schemes that take over the
// TIA's pages (3F, 3E, MC, UA) keep them; the programs then see what they see on the test bus,
// except where they report a read of a TIA register.
TEST(BankPrograms, RunOnTheConsoleWithEitherCpu) {
  for (const char* cpu : {"high", "low"}) {
    for (const ProgramCase& c : kPrograms) {
      SCOPED_TRACE(testing::Message() << c.program << " with the " << cpu << " CPU");
      const std::vector<uInt8> image = readProgram(std::string(c.program) + ".bin");
      ASSERT_FALSE(image.empty());
      ConsoleMachine machine(image, c.type, cpu);
      EXPECT_EQ(machine.console->system().getCpu()->name(),
                std::string(cpu) == "low" ? std::string("M6502Low") : std::string("M6502High"));
      ASSERT_TRUE(machine.run());
      std::vector<uInt8> expected = c.report;
      for (const auto& [index, value] : c.realTia)
        expected[index] = value;
      EXPECT_EQ(machine.report(c.report.size()), expected);
    }
  }
}

// With no type given, detection builds the program's scheme and the program passes its checks.
TEST(BankPrograms, DetectedSchemesRunTheirPrograms) {
  for (const ProgramCase& c : kPrograms)
    if (!c.needsType) expectReport(c, "AUTO-DETECT");
}

// Detection picks the scheme of every program whose size and content decide it.
TEST(BankPrograms, DetectedTypes) {
  struct Case {
    const char* program;
    const char* type;
  } cases[] = {{"bank_2k", "2K"}, {"bank_4k", "4K"}, {"bank_f8", "F8"}, {"bank_f6", "F6"},
               {"bank_f4", "F4"}, {"bank_mb", "MB"}, {"bank_3f", "3F"}, {"bank_fasc", "FASC"}};
  for (const Case& c : cases) {
    const std::vector<uInt8> image = readProgram(std::string(c.program) + ".bin");
    EXPECT_EQ(Cartridge::guessType(image.data(), image.size()), c.type) << c.program;
  }
}

} // namespace
