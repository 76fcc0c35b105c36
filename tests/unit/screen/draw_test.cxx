#include <cstdlib>
#include <string>
#include <vector>

#include "draw_fixture.hxx"
#include "hardware/clock.hxx"
#include "screen/png.hxx"

namespace {

constexpr uInt16 kFill = 0x1234, kInk = 0xFFFF, kPaper = 0x0841;

bool glyphBit(uInt8 code, int row, int column) {
  return font_6x10[code * 10 + row] >> (5 - column) & 1;
}

bool glyphEmpty(uInt8 code) {
  for (int r = 0; r < 10; ++r)
    if (font_6x10[code * 10 + r]) return false;
  return true;
}

class Drawing : public Screen {
protected:
  void SetUp() override { screen_clear(kFill); }

  static uInt16 pixel(int x, int y) { return *screen_pixel_address(x, y); }

  // The cell at (x, y) shows the glyph: foreground where its bit is set, background elsewhere.
  static bool cellShows(int x, int y, uInt8 code, uInt16 foreground, uInt16 background) {
    for (int r = 0; r < 10; ++r)
      for (int k = 0; k < 6; ++k)
        if (pixel(x + k, y + r) != (glyphBit(code, r, k) ? foreground : background)) return false;
    return true;
  }

  static int pixelsNot(uInt16 colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        count += pixel(x, y) != colour;
    return count;
  }

  static std::vector<uInt16> snapshot() {
    const uInt16* p = screen_pixel_address(0, 0);
    return {p, p + kScreenWidth * kScreenHeight};
  }
};

TEST_F(Drawing, FontTable) {
  EXPECT_EQ(font_glyphs, font_6x10);
  EXPECT_EQ(font_width, 6);
  EXPECT_EQ(font_height, 10);
  for (int i = 0; i < 256 * 10; ++i)
    ASSERT_EQ(font_6x10[i] & 0xC0, 0) << "byte " << i;
  EXPECT_TRUE(glyphEmpty(' '));
  EXPECT_TRUE(glyphBit('A', 1, 2)); // the apex
  // Every printable ASCII and Latin-1 code and the line-drawing range has a glyph.
  for (int code = 1; code < 256; ++code)
    if (code < 32 || (code > 32 && code < 127) || code > 160) {
      EXPECT_FALSE(glyphEmpty(static_cast<uInt8>(code))) << "code " << code;
    }
}

TEST_F(Drawing, PenWrapsBeforeTheRightEdge) {
  // From x 2 the pen reaches 314 after 52 glyphs.
  draw_text(2, 20, (std::string(52, 'A') + "B").c_str(), kInk);
  for (int i = 0; i < 52; ++i)
    ASSERT_TRUE(cellShows(2 + 6 * i, 20, 'A', kInk, kFill)) << "glyph " << i;
  EXPECT_TRUE(cellShows(2, 30, 'B', kInk, kFill));
  EXPECT_EQ(pixelsNot(kFill, 314, 20, 320, 40), 0);
  EXPECT_EQ(pixelsNot(kFill, 8, 30, 314, 40), 0);
}

// A glyph is drawn wherever it fits: the last row of cells starts at y = 230, and the pen
// stops before a cell that would reach below 240.
TEST_F(Drawing, PenStopsOnlyWhereAGlyphWouldNotFit) {
  struct Case {
    int y, length;
    int firstRow, glyphsOnLastRow; // rows drawn from y, glyphs on the last of them
    int below;                     // the value print_text returns
  };
  const Case cases[] = {
      {220, 60, 2, 8, 240},   // wraps to 230 and goes on there
      {230, 5, 1, 5, 240},    // the requester's comment line
      {220, 104, 2, 52, 240}, // fills the last row and stops at the wrap to 240
      {231, 3, 0, 0, 231},    // no cell fits: nothing is drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y * 1000 + c.length);
    screen_clear(kFill);
    const int below = print_text(2, c.y, std::string(size_t(c.length), 'A').c_str(), kInk);
    EXPECT_EQ(below, c.below);
    if (c.firstRow == 0) {
      EXPECT_EQ(pixelsNot(kFill, 0, 0, 320, 240), 0);
      continue;
    }
    const int lastY = c.y + 10 * (c.firstRow - 1);
    for (int i = 0; i < c.glyphsOnLastRow; ++i)
      ASSERT_NE(pixelsNot(kFill, 2 + 6 * i, lastY, 8 + 6 * i, lastY + 10), 0) << "glyph " << i;
    EXPECT_EQ(pixelsNot(kFill, 2 + 6 * c.glyphsOnLastRow, lastY, 320, 240), 0);
  }
}

TEST_F(Drawing, GlyphFlagsChooseThePixels) {
  struct Case {
    bool foreground, background;
    uInt16 ink, paper;
  } cases[] = {
      {true, true, kInk, kPaper},
      {true, false, kInk, kFill},
      {false, true, kFill, kPaper},
      {false, false, kFill, kFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.foreground * 2 + c.background);
    screen_clear(kFill);
    draw_glyph(100, 100, kInk, kPaper, 'W', c.foreground, c.background);
    EXPECT_TRUE(cellShows(100, 100, 'W', c.ink, c.paper));
    EXPECT_EQ(pixelsNot(kFill, 0, 0, 320, 240), pixelsNot(kFill, 100, 100, 106, 110));
  }
}

// Each text operation over the same byte strings: draw_text takes every byte as a glyph, the
// other two fold the UTF-8 pairs; the cell after the text stays untouched.
TEST_F(Drawing, TextOperationsAndUtf8Folding) {
  {
    InTempDir noImages;
    draw_help_backdrop(); // no help picture: print_text's background is black
  }
  struct Writer {
    const char* name;
    void (*draw)(const char*);
    bool folds;
    uInt16 background;
  } writers[] = {
      {"draw_text", [](const char* t) { draw_text(30, 50, t, kInk); }, false, kFill},
      {"draw_text_opaque", [](const char* t) { draw_text_opaque(30, 50, t, kInk, kPaper); }, true,
       kPaper},
      {"print_text", [](const char* t) { print_text(30, 50, t, kInk); }, true, 0},
  };
  struct Case {
    const char* text;
    std::vector<uInt8> folded, unfolded;
  } cases[] = {
      {"\xC3\xA9", {0xE9}, {0xC3, 0xA9}}, {"\xA9", {0xA9}, {0xA9}},
      {"\xC2\xA9", {0xA9}, {0xC2, 0xA9}}, {"x\xC3\x89y", {'x', 0xC9, 'y'}, {'x', 0xC3, 0x89, 'y'}},
      {"\xC3", {0xC3}, {0xC3}}, // a lead byte at the end is drawn as itself
  };
  for (const Writer& w : writers)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + " " + c.text);
      screen_clear(kFill);
      w.draw(c.text);
      const std::vector<uInt8>& codes = w.folds ? c.folded : c.unfolded;
      for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_TRUE(cellShows(30 + 6 * int(i), 50, codes[i], kInk, w.background)) << "cell " << i;
      EXPECT_EQ(pixelsNot(kFill, 30 + 6 * int(codes.size()), 50, 320, 60), 0);
    }
}

TEST_F(Drawing, XorBoxSkipsCornersAndUndoesItself) {
  const std::vector<uInt16> before = snapshot();
  draw_box(10, 10, 4, 2, 0x0F0F, 1);
  EXPECT_EQ(pixelsNot(kFill, 0, 0, 320, 240), 11);
  EXPECT_EQ(pixelsNot(kFill, 10, 10, 15, 13), 11);
  for (auto [x, y] : {std::pair{10, 10}, {14, 10}, {10, 12}, {14, 12}})
    EXPECT_EQ(pixel(x, y), kFill);
  EXPECT_EQ(pixel(12, 11), kFill ^ 0x0F0F);
  draw_box(10, 10, 4, 2, 0x0F0F, 1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Drawing, SetBoxCoversOneMoreEachWay) {
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    screen_clear(kFill);
    draw_box(10, 10, 4, 2, kPaper, mode);
    EXPECT_EQ(pixelsNot(kPaper, 10, 10, 15, 13), 0);
    EXPECT_EQ(pixelsNot(kFill, 0, 0, 320, 240), 15);
  }
}

TEST_F(Drawing, RestoreBoxWithoutBackdropIsBlack) {
  {
    InTempDir noImages;
    draw_help_backdrop();
  }
  restore_box(40, 60, 9, 4);
  EXPECT_EQ(pixelsNot(0, 40, 60, 50, 65), 0);
  EXPECT_EQ(pixelsNot(kFill, 0, 0, 320, 240), 50);
}

// The main backdrop loads once per process, so this is the only test that draws it.
TEST_F(Drawing, MainBackdropLiesBehindText) {
  InTempDir dir;
  SDL_Surface* backdrop = makeSurface(320, 240);
  SDL_Surface* thumb = makeSurface(kThumbWidth, kThumbHeight);
  fill(backdrop, pattern);
  fill(thumb, pattern);
  ASSERT_EQ(save_png(backdrop, "background.png"), 1);
  ASSERT_EQ(save_png(thumb, "thumb.png"), 1);

  draw_main_backdrop();
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(pixel(x, y), pattern(x, y)) << x << "," << y;
  ASSERT_NE(default_thumbnail(), nullptr);
  EXPECT_EQ(default_thumbnail()->w, kThumbWidth);

  print_text(20, 30, "\xC3\x84g", kInk);
  for (int i = 0; i < 2; ++i)
    for (int r = 0; r < 10; ++r)
      for (int k = 0; k < 6; ++k) {
        const int x = 20 + 6 * i + k, y = 30 + r;
        const bool ink = glyphBit(i ? 'g' : 0xC4, r, k);
        ASSERT_EQ(pixel(x, y), ink ? kInk : pattern(x, y)) << x << "," << y;
      }

  draw_box(100, 100, 20, 10, kInk, 0);
  restore_box(100, 100, 20, 10);
  for (int y = 100; y <= 110; ++y)
    for (int x = 100; x <= 120; ++x)
      ASSERT_EQ(pixel(x, y), pattern(x, y)) << x << "," << y;
  SDL_FreeSurface(backdrop);
  SDL_FreeSurface(thumb);
}

// The fake sleeps end the child process, so its exit code tells whether the wait came first.
TEST_F(Drawing, QuitWaitsOneSecondThenExits) {
  static const Clock reportsSleep = {[] { return uInt32(0); },
                                     [](uInt32 msecs) { std::_Exit(msecs == 1000 ? 42 : 43); }};
  static const Clock noSleep = {[] { return uInt32(0); }, [](uInt32) {}};
  EXPECT_EXIT((set_clock(&reportsSleep), quit_program(3)), ::testing::ExitedWithCode(42), "");
  EXPECT_EXIT((set_clock(&noSleep), quit_program(3)), ::testing::ExitedWithCode(3), "");
}

} // namespace
