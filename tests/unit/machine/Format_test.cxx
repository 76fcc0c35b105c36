/*
 * Tests how a program without a stated format is recognised as PAL from the length of its frames.
 * FormatWatch is first fed bare line counts, which pins down the frame at which it decides. Loaded
 * then runs whole programs through the hub, with or without a record or format setting, and the
 * last test checks that a PAL verdict reaches the properties, palette, picture height, frame rate
 * and sound. Programs with a given format must keep it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Console.hxx"
#include "ConsolePalettes.hxx"
#include "FormatWatch.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "System.hxx"
#include "TIA.hxx"
#include "TestHub.hxx"

namespace {

// Frame lengths, each run of `count` frames of `lines`.
struct Frames {
  // Runs are played one after the other, so {4, 312}, {100, 262} means four long frames followed
  // by a hundred short ones.
  uInt32 count, lines;
};

// The frame (from 1) at which the watch calls the program PAL, 0 for never.
uInt32 palFrame(const std::vector<Frames>& runs) {
  // The true argument makes the watch active, as for a program with no known format.
  FormatWatch watch(true);
  uInt32 frame = 0;
  for (const Frames& run : runs)
    for (uInt32 i = 0; i < run.count; ++i) {
      // Counted before the call, so the number returned is that of the frame that tipped the
      // decision.
      ++frame;
      if (watch.frameDone(run.lines)) return frame;
    }
  return 0;
}

// The first four frames are ignored and six long ones are needed after them, so constant PAL is
// seen at 4 + 6 = 10. With a short fifth frame, frames 6 to 11 count and the answer is 11. The
// verdict must fall by frame 60: after 54 short frames it just does, after 55 it would come at 61.
// Lengths from 288 to 342 lines count as PAL.
TEST(FormatWatch, SixPalLengthFramesAfterTheStartUpOnes) {
  const struct Case {
    const char* what;
    std::vector<Frames> runs;
    uInt32 frame;
  } cases[] = {
      {"PAL from power-on", {{100, 312}}, 10},
      {"NTSC", {{100, 262}}, 0},
      {"long start-up frames only", {{4, 312}, {100, 262}}, 0},
      {"start-up frames do not count", {{4, 312}, {1, 262}, {100, 312}}, 11},
      {"five long frames are not enough", {{4, 262}, {5, 312}, {1, 262}, {100, 262}}, 0},
      {"288 lines is PAL length", {{100, 288}}, 10},
      {"287 lines is not", {{100, 287}}, 0},
      {"342 lines is PAL length", {{100, 342}}, 10},
      {"343 lines is longer than PAL", {{100, 343}}, 0},
      {"late enough to count", {{54, 262}, {100, 312}}, 60},
      {"too late", {{55, 262}, {100, 312}}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(palFrame(c.runs), c.frame) << c.what;
}

TEST(FormatWatch, DecidesOnceAndNeverWhenNotWatching) {
  FormatWatch watch(true);
  uInt32 verdicts = 0;
  for (int i = 0; i < 100; ++i)
    verdicts += watch.frameDone(312);
  EXPECT_EQ(verdicts, 1u);
  EXPECT_FALSE(watch.watching());

  FormatWatch given(false);
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(given.frameDone(312));
}

using Values = std::map<Properties::PropertyType, std::string>;

struct FormatCase {
  const char* what;
  const char* rom;
  bool record; // a game record for the image, holding `values`
  Values values;
  // Null leaves the setting untouched, which is different from setting it to NTSC.
  const char* formatSetting;
  bool pal;
};

// One of our programs loaded by the hub, as the program loads a file, and run frame by frame.
struct Loaded {
  // The record and the setting are stored before the console is built, because they decide whether
  // its format counts as given.
  explicit Loaded(const FormatCase& c) {
    const std::vector<uInt8> image = readRom(c.rom);
    if (c.record) {
      Properties properties;
      properties.set(Properties::Cartridge_MD5, MD5(image.data(), uInt32(image.size())));
      for (const auto& [key, value] : c.values)
        properties.set(key, value);
      run.properties->addRecord(properties, false);
    }
    if (c.formatSetting) run.settings.setString("format", c.formatSetting);
    const std::string path = testFile(std::string(c.rom) + ".bin");
    writeFile(path, image);
    built = run.hub.buildConsole(path);
  }
  Console& console() { return run.hub.console(); }
  std::string format() { return console().properties().get(Properties::Display_Format); }

  TestRun run;
  bool built = false;
};

TEST(Format, PalProgramsWithoutAFormatSwitchEarlyAndStay) {
  // A record alone does not fix the format: one holding just a name still lets the program switch.
  // NTSC stated in the record or in the setting keeps a PAL program at NTSC.
  const FormatCase cases[] = {
      {"PAL machine, no record", "machine_pal", false, {}, nullptr, true},
      {"PAL picture, no record", "tia_pal", false, {}, nullptr, true},
      {"PAL, record without a format",
       "machine_pal",
       true,
       {{Properties::Cartridge_Name, "Known"}},
       nullptr,
       true},
      {"PAL, record says NTSC",
       "machine_pal",
       true,
       {{Properties::Display_Format, "NTSC"}},
       nullptr,
       false},
      {"PAL, setting says NTSC", "machine_pal", false, {}, "ntsc", false},
      {"NTSC machine", "tia_ntsc", false, {}, nullptr, false},
      {"NTSC tone", "machine_tone", false, {}, nullptr, false},
      {"NTSC with long start-up frames", "machine_startup", false, {}, nullptr, false},
      {"NTSC demo", "default", false, {}, nullptr, false},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded loaded(c);
    ASSERT_TRUE(loaded.built);
    Console& console = loaded.console();
    // Holds the first frame at which the format reads PAL; 0 means it never switched, since frames
    // count from 1.
    uInt32 switchedAt = 0;
    for (uInt32 frame = 1; frame <= 200; ++frame) {
      console.mediaSource().update();
      if (!switchedAt && loaded.format() == "PAL") switchedAt = frame;
    }
    const TIA& tia = *console.system().getTia();
    // Every update must finish one frame, including those run while the format changes.
    EXPECT_EQ(tia.framesDone(), 200u);
    EXPECT_EQ(loaded.format(), c.pal ? "PAL" : "NTSC");
    EXPECT_EQ(console.mediaSource().palette(), paletteTable(PaletteFamily::Standard, c.pal));
    EXPECT_EQ(loaded.run.hub.frameRate(), c.pal ? 50u : 60u);
    EXPECT_EQ(loaded.run.hub.recordingSound().frameRate, c.pal ? 50u : 60u);
    if (c.pal) {
      EXPECT_GT(switchedAt, 0u);
      // Early: at the program's 10th frame, each cut in two by the NTSC scanline limit until then.
      EXPECT_LE(switchedAt, 20u);
      // The switch also raises the default height from 210 to 250, in the property and in the
      // picture itself.
      EXPECT_EQ(console.properties().get(Properties::Display_Height), "250");
      EXPECT_EQ(console.mediaSource().height(), 250u);
      // The full 312 lines show that frames are no longer cut once the format is PAL.
      EXPECT_EQ(tia.linesLastFrame(), 312u);
    } else {
      EXPECT_EQ(switchedAt, 0u);
      EXPECT_EQ(console.properties().get(Properties::Display_Height), "210");
    }
  }
}

} // namespace
