#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CartBus.hxx"
#include "Console.hxx"
#include "Event.hxx"
#include "M6502High.hxx"
#include "M6532.hxx"
#include "Props.hxx"
#include "Settings.hxx"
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
};

const ProgramCase kPrograms[] = {
    {"bank_2k", "2K", {0x2C, 0x2C}},
    {"bank_4k", "4K", {0x4A, 0x4B}},
    {"bank_f8", "F8", {0xB1, 0xB0, 0xB1, 0xB0}},
    {"bank_f6", "F6", {0xB0, 0xB3, 0xB1, 0xB2, 0xB0}},
    {"bank_f4", "F4", {0xB7, 0xB0, 0xB2, 0xB7, 0xB5}},
    {"bank_mb", "MB", {0xB1, 0xB4, 0xB0, 0xB1}},
    {"bank_ua", "UA", {0xB0, 0xB1, 0xB0, 0x00, 0xA0}},
    {"bank_fe", "FE", {0xFA, 0xFB, 0xEE}},
    {"bank_e0", "E0", {0xE4, 0xE5, 0xE6, 0xE3, 0xE0, 0xE7, 0xE7}},
    {"bank_3f", "3F", {0x30, 0x32, 0x32, 0x33, 0xAC, 0x31}},
    {"bank_3f64", "3F", {0x40, 0x45, 0x54, 0x41, 0x5F}},
    {"bank_f8sc", "F8SC", {0x55, 0xC1, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_f6sc", "F6SC", {0x55, 0xC0, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_f4sc", "F4SC", {0x55, 0xC7, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_fasc", "FASC", {0x55, 0xC2, 0x55, 0x55, 0xAA, 0x55, 0xB0}},
    {"bank_e7", "E7", {0x70, 0x73, 0xA5, 0x77, 0x5C, 0x3C, 0x70}},
    {"bank_cv", "CV", {0xCA, 0x77, 0x9C, 0x77}},
    {"bank_mc", "MC", {0x7C, 0x7E, 0x99, 0x00, 0x00, 0xAC}, true},
    {"bank_3e", "3E", {0x30, 0xE2, 0xE2, 0x31, 0xE1, 0xE1, 0xAC}, true},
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
