#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <vector>

#include "FrameBufferSoft.hxx"
#include "Settings.hxx"
#include "hardware/options.hxx"
#include "screen/surfaces.hxx"
#include "shared/TestDevices.hxx"

namespace {

// Colours at known entries; every other entry is a distinct value derived from its index.
std::vector<uInt32> testPalette() {
  std::vector<uInt32> palette(256);
  for (uInt32 i = 0; i < 256; ++i)
    palette[i] = (i << 16) | ((255 - i) << 8) | (i * 7 & 0xFF);
  palette[0] = 0x000000;
  palette[1] = 0xFFFFFF;
  palette[2] = 0xFF0000;
  palette[3] = 0x123456;
  palette[4] = 0x00FF00;
  palette[5] = 0x080808;
  return palette;
}

class FrameBufferTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(create_surfaces(), 1);
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override {
    run_options_defaults();
    myOSystem.attach(&mySettings);
    myFrameBuffer.initialize("", 320, 210);
    std::vector<uInt32> palette = testPalette();
    myFrameBuffer.applyPalette(palette.data());
  }

  QuietHub myOSystem;
  Settings mySettings{myOSystem};
  FrameBufferSoft myFrameBuffer{myOSystem};
};

TEST_F(FrameBufferTest, ColourMapAndBlendTableAtKnownEntries) {
  struct Case {
    uInt8 c, p;
    uInt32 color, blend;
  } cases[] = {
      {0, 0, 0x0000, 0x0000}, // black with black
      {1, 0, 0xFFFF, 0xC638}, // 77 % of the way from black to white: 196 per channel
      {0, 1, 0x0000, 0xC638}, // whichever frame the brighter value comes from
      {2, 4, 0xF800, 0xC620}, // red and green
      {3, 3, 0x11AA, 0x11AA}, // a colour blended with itself
      {4, 2, 0x07E0, 0xC620},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.c) << "," << int(c.p));
    EXPECT_EQ(myFrameBuffer.colorMap(c.c), c.color);
    EXPECT_EQ(myFrameBuffer.blend(c.c, c.p), c.blend);
  }
  EXPECT_TRUE(myFrameBuffer.paletteChanged());
}

TEST_F(FrameBufferTest, FlickerModesOverAPairOfFrames) {
  // Pixel pairs (current, previous): black over red, white over black, a colour over itself,
  // red over green, a dark colour over white.
  FrameSource source(5, 1);
  source.current = {0, 1, 3, 2, 5};
  source.previous = {2, 0, 3, 4, 1};
  const uInt32 dark = myFrameBuffer.colorMap(5);
  struct Case {
    int mode;
    std::vector<uInt32> pixels;
  } cases[] = {
      {0, {0x0000, 0xFFFF, 0x11AA, 0xF800, dark}},
      {1, {0xF800, 0xFFFF, 0x11AA, 0xF800, dark}},
      {2, {0x7800, 0x7BEF, 0x11AA, 0x7BE0, (dark & 0xFFFF) + ((dark ^ 0xFFFF) & 0xF7DE) / 2}},
      {3, {myFrameBuffer.blend(0, 2), 0xC638, 0x11AA, 0xC620, myFrameBuffer.blend(5, 1)}},
  };
  EXPECT_EQ(myFrameBuffer.blend(0, 2), 0xC000u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    run_options.atari_flicker_mode = c.mode;
    // Rows 14 pixels apart, so the frame's 10 pixels leave a border that must stay untouched.
    std::vector<uInt16> rows(14 * 2, 0xDEAD);
    myFrameBuffer.drawFrameRows(source, 14, rows.data());
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(rows[2 * x], c.pixels[x]) << "byte " << x;
      EXPECT_EQ(rows[2 * x + 1], c.pixels[x]) << "byte " << x;
    }
    for (int x = 10; x < 28; ++x)
      EXPECT_EQ(rows[x], 0xDEAD) << "pixel " << x;
  }
}

TEST_F(FrameBufferTest, NextFrameShowsANewPalette) {
  FrameSource source(4, 1);
  source.current = {2, 4, 4, 2};
  std::vector<uInt16> row(8);
  myFrameBuffer.drawFrameRows(source, 8, row.data());
  EXPECT_EQ(row,
            (std::vector<uInt16>{0xF800, 0xF800, 0x07E0, 0x07E0, 0x07E0, 0x07E0, 0xF800, 0xF800}));
  std::vector<uInt32> palette = testPalette();
  std::swap(palette[2], palette[4]);
  myFrameBuffer.applyPalette(palette.data());
  myFrameBuffer.drawFrameRows(source, 8, row.data());
  EXPECT_EQ(row,
            (std::vector<uInt16>{0x07E0, 0x07E0, 0xF800, 0xF800, 0xF800, 0xF800, 0x07E0, 0x07E0}));
}

// A picture placed at an odd pixel, so that its rows do not start on a word, shows the same
// pixels as at an even one in every flicker mode; an odd width leaves a lone byte at each row's
// end.
TEST_F(FrameBufferTest, OddPlacementShowsTheSamePixels) {
  FrameSource source(7, 3);
  for (uInt32 i = 0; i < 21; ++i) {
    source.current[i] = static_cast<uInt8>(i * 37 + 1);
    source.previous[i] = static_cast<uInt8>(i % 3 == 0 ? 0 : i * 11);
  }
  for (int mode = 0; mode < 4; ++mode) {
    SCOPED_TRACE(mode);
    run_options.atari_flicker_mode = mode;
    std::vector<uInt16> even(16 * 3, 0xDEAD), odd(16 * 3, 0xDEAD);
    myFrameBuffer.drawSource(source, even.data(), 16, 3, 0, 0);
    myFrameBuffer.drawSource(source, odd.data(), 16, 3, 1, 0);
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(odd[y * 16], 0xDEAD);
      EXPECT_EQ(even[y * 16 + 14], 0xDEAD);
      for (int x = 0; x < 14; ++x) {
        if (mode == 0) {
          EXPECT_EQ(even[y * 16 + x], myFrameBuffer.colorMap(source.current[y * 7 + x / 2]))
              << x << "," << y;
        }
        EXPECT_EQ(odd[y * 16 + 1 + x], even[y * 16 + x]) << x << "," << y;
      }
    }
  }
}

// Screen row r shows frame row r - y0 and screen column x the frame byte (x - x0) / 2; pixels
// outside the picture keep what they held.
TEST_F(FrameBufferTest, CentresAndClipsOnTheScreen) {
  struct Case {
    uInt32 width, height;
    int x0, y0;
  } cases[] = {
      {160, 210, 0, 15},    // an NTSC picture starts at row 15
      {160, 250, 0, -5},    // a PAL picture loses 5 rows at the top and 5 at the bottom
      {152, 192, 8, 24},    // a narrower picture is centred both ways
      {170, 300, -10, -30}, // wider and taller than the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    FrameSource source(c.width, c.height);
    for (uInt32 y = 0; y < c.height; ++y)
      for (uInt32 x = 0; x < c.width; ++x)
        source.current[y * c.width + x] = (y * 3 + x) & 0xFF;
    std::fill(screen_pixel_address(0, 0), screen_pixel_address(0, 240), 0xDEAD);
    myFrameBuffer.drawFrame(source);
    int drawn = 0;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        const int row = y - c.y0, byte = (x - c.x0) >> 1;
        const bool inside = row >= 0 && row < int(c.height) && x >= c.x0 && byte < int(c.width);
        const uInt32 expected =
            inside ? myFrameBuffer.colorMap(source.current[row * c.width + byte]) : 0xDEAD;
        drawn += inside;
        ASSERT_EQ(*screen_pixel_address(x, y), expected) << x << "," << y;
      }
    }
    EXPECT_EQ(drawn, std::min(320, 2 * int(c.width) + std::min(0, 2 * c.x0)) *
                         std::min(240, int(c.height) + std::min(0, 2 * c.y0)));
  }
}

} // namespace
