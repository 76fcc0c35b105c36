/*
 * Loads a cartridge in a temporary home and checks which option files come with it. The files are
 * looked up by the cartridge's name without its extension, in the joy, set and kbd folders. What
 * they hold ends up in global options, the key map and the hardware clock, so SetUp resets the
 * options and the map for every test.
 */
#include <gtest/gtest.h>

#include "bridges.hxx"
#include "files/TempHome.hxx"
#include "files/files.hxx"
#include "hardware/hardware.hxx"
#include "hardware/options.hxx"
#include "input/joystick.hxx"
#include "input/keys.hxx"
#include "machine/TestHub.hxx"
#include "menus/requester.hxx"
#include "menus/settings.hxx"

namespace {

// A run with a console-building hub in a home directory of its own.
class PerGame : public TempHome {
protected:
  void SetUp() override {
    TempHome::SetUp();
    emu_set_hub(&run.hub);
    hw_use_window(std::make_unique<MemoryRegisterWindow>());
    reset_settings();
    reset_joystick_options();
    reset_key_map();
  }
  // The hub is a member of run, so the global pointer to it is cleared before the fixture is
  // destroyed.
  void TearDown() override {
    hw_use_window(nullptr);
    emu_set_hub(nullptr);
    TempHome::TearDown();
  }
  TestRun run;
};

TEST_F(PerGame, ALoadedCartridgeBringsItsJoystickAndSettingsFiles) {
  writeBytes("roms/Space Game.bin", readRom("default"));
  touch("joy/Space Game.joy", "atari_paddle_speed=3\n");
  touch("set/Space Game.set", "atari_flicker_mode=2\npsp_cpu_clock=500\n");
  touch("kbd/Space Game.kbd", "A=9\n");
  ASSERT_EQ(load_cartridge("./roms/Space Game.bin", false), 0);
  EXPECT_EQ(joystick_options.atari_paddle_speed, 3);
  EXPECT_EQ(run_options.atari_flicker_mode, 2);
  EXPECT_EQ(hw_get_clock(), 500);
  EXPECT_EQ(key_map.ids[kSetStandard][kKeyA], 9);
}

// Both values differ from the defaults of 2 and 0, so a load that reset the options would show.
TEST_F(PerGame, AGameWithoutFilesKeepsTheCurrentOptions) {
  writeBytes("roms/Plain.bin", readRom("default"));
  joystick_options.atari_paddle_speed = 1;
  run_options.atari_flicker_mode = 3;
  ASSERT_EQ(load_cartridge("./roms/Plain.bin", false), 0);
  EXPECT_EQ(joystick_options.atari_paddle_speed, 1);
  EXPECT_EQ(run_options.atari_flicker_mode, 3);
}

} // namespace
