#ifndef CHEATS_FIXTURE_HXX
#define CHEATS_FIXTURE_HXX

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrontendFixture.hxx"
#include "cheats/cheats.hxx"
#include "input/KeysFixture.hxx"
#include "menus/menu.hxx"

// A console-free run (KeysTest) with the cheats, the RAM search and the menu cursors as a run
// starts; the clock moves 100 ms at every reading, so a button pressed again is a new press.
class CheatsTest : public KeysTest {
protected:
  void SetUp() override {
    KeysTest::SetUp();
    TestClock::stepPerRead = 100;
    reset_cheats();
    cheat_cursor = 0;
    cheat_menu_cursor = 11;
    ram_search = RamSearch();
    ram_snapshot.clear();
    forget_import_list();
  }
  static Cheat make(uInt8 enable, uInt16 address, uInt8 value, const char* name = "") {
    Cheat cheat;
    cheat.enable = enable;
    cheat.address = address;
    cheat.value = value;
    std::snprintf(cheat.name, sizeof cheat.name, "%s", name);
    return cheat;
  }
  static std::string describe(const Cheat& cheat) {
    char text[64];
    std::snprintf(text, sizeof text, "%d %04X %02X %s", cheat.enable, cheat.address, cheat.value,
                  cheat.name);
    return text;
  }
  // The table as "enable address value name" lines, empty records left out.
  static std::vector<std::string> used_records() {
    std::vector<std::string> lines;
    for (const Cheat& cheat : cheat_table)
      if (cheat.enable != kCheatEmpty) lines.push_back(describe(cheat));
    return lines;
  }
  static void fill_table() {
    for (int i = 0; i < kCheatCount; ++i)
      cheat_table[i] = make(kCheatOn, uInt16(0x80 + i), uInt8(i), "old");
  }
};

// The same with the demo cartridge running on the handheld's hub.
class ConsoleCheatsTest : public CheatsTest {
protected:
  void SetUp() override {
    CheatsTest::SetUp();
    emu_set_hub(&console.hub);
    console.hub.buildFrameBuffer();
    console.hub.buildSound();
    ASSERT_EQ(emu_load_rom(rom_path("default").c_str()), 1);
  }
  // The RIOT's RAM, 0080-00FF, answers again from these addresses on, 128 bytes each.
  static bool ram_mirror(int address) {
    for (int base : {0x180, 0x480, 0x580, 0x880, 0x980, 0xC80, 0xD80})
      if (address >= base && address < base + 0x80) return true;
    return false;
  }
  // The usable addresses (each RAM byte once) holding the byte most of them hold, and that byte.
  static std::vector<uInt16> addresses_of_commonest_byte(uInt8& byte) {
    std::map<int, std::vector<uInt16>> byValue;
    for (int address = 0; address < 0x10000; ++address) {
      uInt8 value;
      if (!ram_mirror(address) && emu_peek(uInt16(address), &value))
        byValue[value].push_back(uInt16(address));
    }
    auto commonest = byValue.begin();
    for (auto it = byValue.begin(); it != byValue.end(); ++it)
      if (it->second.size() > commonest->second.size()) commonest = it;
    byte = uInt8(commonest->first);
    return commonest->second;
  }
  // A snapshot after which exactly the first n of those addresses match.
  static std::vector<uInt16> make_matches(size_t n) {
    uInt8 byte;
    std::vector<uInt16> addresses = addresses_of_commonest_byte(byte);
    EXPECT_GE(addresses.size(), n);
    addresses.resize(n);
    ram_snapshot.assign(0x10000, 0x00);
    for (uInt16 address : addresses)
      ram_snapshot[address] = 0xA5;
    ram_search.scan_old = 0xA5;
    ram_search.scan_new = byte;
    ram_scan();
    return addresses;
  }

  StartUp<PlatformHub> console;
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

#endif
