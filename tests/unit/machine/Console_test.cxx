/*
 * Builds consoles from small images and checks what the game record and the settings make of them.
 * Machine does the set-up: it stores a record under the image's MD5, applies settings, writes the
 * image to disk and has the hub build a console from that path. Tables of cases then cover
 * assembly, refusals and window bounds, and single tests follow changes made to a running console.
 * Results are read from the console's properties as well as from the TIA, media source, hub and
 * recording sound, since a change has to reach them too.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Cart.hxx"
#include "Console.hxx"
#include "ConsolePalettes.hxx"
#include "M6502.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "TestHub.hxx"

namespace {

using Values = std::map<Properties::PropertyType, std::string>;
using SettingValues = std::map<std::string, std::string>;

// A console built by the hub for an image whose game record holds the given values.
struct Machine {
  // Record and settings have to be in place before buildConsole, which reads them while it
  // assembles the console. The record is found by the MD5 of the image, so the hash is taken from
  // the same bytes that are written to the file. A different seed gives a second machine in the
  // same test its own file name.
  Machine(const Values& record, const SettingValues& settings = {}, uInt8 seed = 0) {
    const std::vector<uInt8> image = idleImage(seed);
    Properties properties;
    properties.set(Properties::Cartridge_MD5, MD5(image.data(), uInt32(image.size())));
    for (const auto& [key, value] : record)
      properties.set(key, value);
    run.properties->addRecord(properties, false);
    for (const auto& [key, value] : settings)
      run.settings.setString(key, value);
    path = testFile("console" + std::to_string(seed) + ".bin");
    writeFile(path, image);
    built = run.hub.buildConsole(path);
  }
  Console& console() { return run.hub.console(); }
  // Reads the properties held by the console, which include settings and later adjustments, not
  // the record as it was added.
  std::string property(Properties::PropertyType key) { return console().properties().get(key); }

  TestRun run;
  std::string path;
  // The hub's verdict. It can be false while the hub still holds a console, so console() alone
  // does not show success.
  bool built = false;
};

// One row of inputs followed by the expected results. Controller types and jacks are listed apart
// because swapping the ports leaves the left controller's type in the left slot and changes only
// the jack it reports.
struct AssemblyCase {
  const char* what;
  Values record;
  SettingValues settings;
  bool valid;
  Controller::Type left, right;
  Controller::Jack leftJack, rightJack;
  const char* height;
  uInt32 frameRate;
  uInt32 channels;
  const char* cpu;
};

using CT = Controller::Type;
constexpr Controller::Jack L = Controller::LeftJack, R = Controller::RightJack;

// Settings win over the record, and "bc" wins over "lc": the row with DRIVING in the record, "lc"
// keyboard and "bc" paddles ends with paddles on both sides. An unknown controller name falls back
// to a joystick. PAL raises the default height of 210 to 250 but keeps an explicit 200, and gives
// 50 frames a second unless "framerate" says otherwise.
TEST(Console, AssemblyFollowsTheRecordAndTheSettings) {
  const AssemblyCase cases[] = {
      {"defaults", {}, {}, true, CT::Joystick, CT::Joystick, L, R, "210", 60, 1, "M6502High"},
      {"swapped ports",
       {{Properties::Controller_Left, "PADDLES"},
        {Properties::Controller_Right, "KEYBOARD"},
        {Properties::Console_SwapPorts, "YES"}},
       {},
       true,
       CT::Paddles,
       CT::Keyboard,
       R,
       L,
       "210",
       60,
       1,
       "M6502High"},
      {"other kinds",
       {{Properties::Controller_Left, "BOOSTER-GRIP"}, {Properties::Controller_Right, "DRIVING"}},
       {},
       true,
       CT::BoosterGrip,
       CT::Driving,
       L,
       R,
       "210",
       60,
       1,
       "M6502High"},
      {"keypad and unknown",
       {{Properties::Controller_Left, "KEYPAD"}, {Properties::Controller_Right, "LIGHTGUN"}},
       {},
       true,
       CT::Keyboard,
       CT::Joystick,
       L,
       R,
       "210",
       60,
       1,
       "M6502High"},
      {"PAL at 210 lines",
       {{Properties::Display_Format, "PAL"}},
       {},
       true,
       CT::Joystick,
       CT::Joystick,
       L,
       R,
       "250",
       50,
       1,
       "M6502High"},
      {"PAL at 200 lines",
       {{Properties::Display_Format, "PAL"}, {Properties::Display_Height, "200"}},
       {},
       true,
       CT::Joystick,
       CT::Joystick,
       L,
       R,
       "200",
       50,
       1,
       "M6502High"},
      {"stereo, low CPU, own rate",
       {{Properties::Cartridge_Sound, "Stereo"}},
       {{"cpu", "low"}, {"framerate", "30"}},
       true,
       CT::Joystick,
       CT::Joystick,
       L,
       R,
       "210",
       30,
       2,
       "M6502Low"},
      {"settings override the record",
       {{Properties::Controller_Left, "DRIVING"}},
       {{"bc", "paddles"}, {"lc", "keyboard"}, {"format", "pal"}, {"height", "230"}},
       true,
       CT::Paddles,
       CT::Paddles,
       L,
       R,
       "230",
       50,
       1,
       "M6502High"},
      {"swap from a setting",
       {},
       {{"sp", "Yes"}, {"rc", "Booster-Grip"}},
       true,
       CT::Joystick,
       CT::BoosterGrip,
       R,
       L,
       "210",
       60,
       1,
       "M6502High"},
  };
  for (const AssemblyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh machine for each row, so that settings and sound counters start clean.
    Machine m(c.record, c.settings);
    ASSERT_TRUE(m.built);
    Console& console = m.console();
    EXPECT_EQ(console.controller(L).type(), c.left);
    EXPECT_EQ(console.controller(R).type(), c.right);
    EXPECT_EQ(console.controller(L).jack(), c.leftJack);
    EXPECT_EQ(console.controller(R).jack(), c.rightJack);
    EXPECT_EQ(m.property(Properties::Display_Height), c.height);
    EXPECT_EQ(m.run.hub.frameRate(), c.frameRate);
    EXPECT_EQ(m.run.hub.recordingSound().frameRate, c.frameRate);
    EXPECT_EQ(m.run.hub.recordingSound().channels, c.channels);
    // One close and one initialize show that building a console restarts the sound exactly once.
    EXPECT_EQ(m.run.hub.recordingSound().closes, 1);
    EXPECT_EQ(m.run.hub.recordingSound().initializes, 1);
    EXPECT_STREQ(console.system().getCpu()->name(), c.cpu);
    EXPECT_STREQ(console.cartridge().name(), "Cartridge4K");
  }
}

// Sizes just past the limits are refused: 273 lines where 272 fit, 241 columns where 240 fit. The
// height from a setting is held to the same limit as the one from a record.
TEST(Console, RefusesWhatItCannotBuild) {
  struct Case {
    const char* what;
    Values record;
    SettingValues settings;
  };
  const Case cases[] = {
      {"taller than the screen", {{Properties::Display_Height, "273"}}, {}},
      {"wider than the screen", {{Properties::Display_Width, "241"}}, {}},
      {"PAL height pushed past the screen", {}, {{"format", "PAL"}, {"height", "300"}}},
      {"no such scheme", {}, {{"type", "XYZ"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m(c.record, c.settings);
    EXPECT_FALSE(m.built);
    // An assertion rather than an expectation, because the next line dereferences the hub's
    // console.
    ASSERT_TRUE(m.run.hub.hasConsole()); // the incomplete console stays
    EXPECT_FALSE(m.console().isValid());
  }
  // Both dimensions exactly at their limits, to show that the bounds themselves are allowed.
  Machine fits({{Properties::Display_Height, "272"}, {Properties::Display_Width, "240"}});
  EXPECT_TRUE(fits.built);
}

struct WindowCase {
  const char* what;
  Values record;
  // A pointer to the member function under test, so one table and one loop serve all four
  // adjustments.
  void (Console::*adjust)(int);
  int direction;
  Properties::PropertyType key;
  const char* expected;
};

// Start and width move in steps of 4 and together may not pass 160, so a start of 8 with a width
// of 152 blocks both. The start ends at 80 and the width stays within 80 to 160; a width of 150 is
// left alone because it is not a multiple of 4. The vertical values move by 1, with the start
// ending at 64 and the height kept within 100 to 256.
TEST(Console, WindowAdjustmentsKeepTheirBounds) {
  using P = Properties;
  const WindowCase cases[] = {
      {"xstart up",
       {{P::Display_XStart, "72"}, {P::Display_Width, "80"}},
       &Console::moveXStart,
       +1,
       P::Display_XStart,
       "76"},
      {"xstart at maximum",
       {{P::Display_XStart, "80"}, {P::Display_Width, "80"}},
       &Console::moveXStart,
       +1,
       P::Display_XStart,
       "80"},
      {"xstart no effect",
       {{P::Display_XStart, "8"}, {P::Display_Width, "152"}},
       &Console::moveXStart,
       +1,
       P::Display_XStart,
       "8"},
      {"xstart down", {{P::Display_XStart, "4"}}, &Console::moveXStart, -1, P::Display_XStart, "0"},
      {"xstart at minimum", {}, &Console::moveXStart, -1, P::Display_XStart, "0"},
      {"ystart up", {{P::Display_YStart, "63"}}, &Console::moveYStart, +1, P::Display_YStart, "64"},
      {"ystart at maximum",
       {{P::Display_YStart, "64"}},
       &Console::moveYStart,
       +1,
       P::Display_YStart,
       "64"},
      {"ystart at minimum",
       {{P::Display_YStart, "0"}},
       &Console::moveYStart,
       -1,
       P::Display_YStart,
       "0"},
      {"width up", {{P::Display_Width, "156"}}, &Console::adjustWidth, +1, P::Display_Width, "160"},
      {"width at maximum", {}, &Console::adjustWidth, +1, P::Display_Width, "160"},
      {"width off the grid",
       {{P::Display_Width, "150"}},
       &Console::adjustWidth,
       +1,
       P::Display_Width,
       "150"},
      {"width no effect",
       {{P::Display_XStart, "8"}, {P::Display_Width, "152"}},
       &Console::adjustWidth,
       +1,
       P::Display_Width,
       "152"},
      {"width down", {{P::Display_Width, "84"}}, &Console::adjustWidth, -1, P::Display_Width, "80"},
      {"width at minimum",
       {{P::Display_Width, "80"}},
       &Console::adjustWidth,
       -1,
       P::Display_Width,
       "80"},
      {"height up",
       {{P::Display_Height, "255"}},
       &Console::adjustHeight,
       +1,
       P::Display_Height,
       "256"},
      {"height at maximum",
       {{P::Display_Height, "256"}},
       &Console::adjustHeight,
       +1,
       P::Display_Height,
       "256"},
      {"height down",
       {{P::Display_Height, "101"}},
       &Console::adjustHeight,
       -1,
       P::Display_Height,
       "100"},
      {"height at minimum",
       {{P::Display_Height, "100"}},
       &Console::adjustHeight,
       -1,
       P::Display_Height,
       "100"},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Machine m(c.record);
    ASSERT_TRUE(m.built);
    (m.console().*c.adjust)(c.direction);
    EXPECT_EQ(m.property(c.key), c.expected);
  }
}

// The property alone would not prove that the picture changed, so the new values are read from the
// TIA and the media source: 152 - 4 = 148, 4 + 4 = 8 and 210 + 1 = 211.
TEST(Console, WindowChangesReachTheTia) {
  Machine m({{Properties::Display_Width, "152"}, {Properties::Display_XStart, "4"}});
  m.console().adjustWidth(-1);
  EXPECT_EQ(m.console().mediaSource().width(), 148u);
  m.console().moveXStart(+1);
  EXPECT_EQ(m.console().system().getTia()->xStart(), 8u);
  m.console().adjustHeight(+1);
  EXPECT_EQ(m.console().mediaSource().height(), 211u);
}

TEST(Console, PaletteCyclesAndNamedChoices) {
  Machine m({});
  Console& console = m.console();
  // Steps build on each other, so their order matters. An empty name moves on from original to z26
  // to standard, while a known name selects its palette however often it is given. Lower-case
  // "z26" is not taken for "Z26" and ends at standard.
  const std::pair<const char*, const char*> steps[] = {
      {"", "original"},         {"", "z26"},    {"", "standard"},         {"Original", "original"},
      {"Original", "original"}, {"Z26", "z26"}, {"standard", "standard"}, {"z26", "standard"}};
  // The brightest grey of the NTSC tables tells the three families apart.
  const std::map<std::string, uInt32> brightestGrey = {
      {"standard", 0xececec}, {"original", 0xffffff}, {"z26", 0xc8c8c8}};
  for (const auto& [name, expected] : steps) {
    console.cyclePalette(name);
    EXPECT_EQ(m.run.settings.getString("palette"), expected) << name;
    // Looks at the colours in use as well as the setting, which could change without the table
    // following.
    EXPECT_EQ(console.mediaSource().palette()[0x0E], brightestGrey.at(expected)) << name;
  }
  // A stored name that matches no palette has no successor in the cycle, so cycling falls back to
  // standard.
  m.run.settings.setString("palette", "bogus");
  console.cyclePalette("");
  EXPECT_EQ(m.run.settings.getString("palette"), "standard");
}

TEST(Console, FormatFlipsBetweenNtscAndPalOnly) {
  Machine m({});
  m.console().flipFormat();
  EXPECT_EQ(m.property(Properties::Display_Format), "PAL");
  EXPECT_EQ(m.run.hub.frameRate(), 50u);
  EXPECT_EQ(m.run.hub.recordingSound().frameRate, 50u);
  // The flip has to swap the colour table as well as the rate; the true argument asks for the PAL
  // variant.
  EXPECT_EQ(m.console().mediaSource().palette(), paletteTable(PaletteFamily::Standard, true));
  m.console().flipFormat();
  EXPECT_EQ(m.property(Properties::Display_Format), "NTSC");
  EXPECT_EQ(m.run.hub.frameRate(), 60u);

  // SECAM is neither of the two formats, so a flip leaves it alone. The frame rate is still set
  // anew: the 50 from the settings becomes 60.
  Machine secam({{Properties::Display_Format, "SECAM"}}, {{"framerate", "50"}}, 1);
  ASSERT_TRUE(secam.built);
  EXPECT_EQ(secam.run.hub.frameRate(), 50u);
  secam.console().flipFormat();
  EXPECT_EQ(secam.property(Properties::Display_Format), "SECAM");
  EXPECT_EQ(secam.run.hub.frameRate(), 60u);
}

TEST(Console, PhosphorChannelsAndObjectSwitches) {
  Machine m({});
  Console& console = m.console();
  // Phosphor starts at NO, so two flips return it to where it began.
  console.flipPhosphor();
  EXPECT_EQ(m.property(Properties::Display_Phosphor), "YES");
  console.flipPhosphor();
  EXPECT_EQ(m.property(Properties::Display_Phosphor), "NO");

  // The channel count must reach both the property, as a word, and the sound device, as a number.
  console.selectChannels(2);
  EXPECT_EQ(m.property(Properties::Cartridge_Sound), "STEREO");
  EXPECT_EQ(m.run.hub.recordingSound().channels, 2u);
  console.selectChannels(1);
  EXPECT_EQ(m.property(Properties::Cartridge_Sound), "MONO");

  TIA& tia = *console.system().getTia();
  console.toggleObject(4, "Ball");
  EXPECT_FALSE(tia.toggleObject(4)); // the console switched it off; this turns it on again
  // toggleObject returns the state before it flips, so a false here means the object was off. Each
  // loop also flips all six objects, which is why enableObjects(true) has to set them again before
  // the second loop.
  console.enableObjects(false);
  for (uInt32 i = 0; i < 6; ++i)
    EXPECT_FALSE(tia.toggleObject(i)) << i;
  console.enableObjects(true);
  for (uInt32 i = 0; i < 6; ++i)
    EXPECT_TRUE(tia.toggleObject(i)) << i;
}

// Paddle resistance rests at 1000000 instead of 0, so a table that was merely cleared would fail
// the first check.
TEST(Console, SuccessfulBuildResetsTheEventTable) {
  Machine m({});
  EXPECT_EQ(m.run.handler->event()->get(Event::Paddle2Resistance), 1000000);
  EXPECT_EQ(m.run.handler->event()->get(Event::LeftJoyFire), 0);
}

} // namespace

namespace {

// RAM is filled with a known pattern, and scrambling may turn set bits off but never clear bits
// on.
TEST(Console, ScrambleRamOnlyClearsRamBits) {
  Machine m({});
  System& system = m.console().system();
  for (uInt16 a = 0x80; a < 0x100; ++a)
    system.poke(a, uInt8(a * 37 | 0x81));
  m.console().scrambleRam();
  int changed = 0;
  for (uInt16 a = 0x80; a < 0x100; ++a) {
    const uInt8 before = uInt8(a * 37 | 0x81), after = system.peek(a);
    // Keeps just the bits that are set now and were clear before; anything left would be a gained
    // bit.
    EXPECT_EQ(after & ~before, 0) << a;
    changed += after != before;
  }
  // A loose bound: a byte may come through unchanged, but more than 16 of the 128 must differ.
  EXPECT_GT(changed, 16);
}

} // namespace
