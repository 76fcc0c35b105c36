// Draws the pictures of the program's home directory and writes them as 8-bit RGB PNG files.
//
//   tiabox_pictures <output directory>
//
// Everything is drawn here from code and a small bitmap font, so the pictures need no artwork.
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
  auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

class Image {
public:
  Image(int width, int height) : myWidth(width), myHeight(height), myPixels(width * height) {}

  int width() const { return myWidth; }
  int height() const { return myHeight; }
  const Rgb* row(int y) const { return &myPixels[size_t(y) * myWidth]; }

  // Pixels outside the picture are ignored, so shapes may run over the edges.
  void blend(int x, int y, Rgb colour, double alpha) {
    if (x < 0 || y < 0 || x >= myWidth || y >= myHeight) return;
    Rgb& pixel = myPixels[size_t(y) * myWidth + x];
    pixel = mix(pixel, colour, alpha);
  }

private:
  int myWidth, myHeight;
  std::vector<Rgb> myPixels;
};

void fillRect(Image& img, int x0, int y0, int x1, int y1, Rgb colour, double alpha = 1.0) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      img.blend(x, y, colour, alpha);
}

void frameRect(Image& img, int x0, int y0, int x1, int y1, Rgb colour) {
  fillRect(img, x0, y0, x1, y0, colour);
  fillRect(img, x0, y1, x1, y1, colour);
  fillRect(img, x0, y0, x0, y1, colour);
  fillRect(img, x1, y0, x1, y1, colour);
}

void verticalGradient(Image& img, Rgb top, Rgb bottom) {
  for (int y = 0; y < img.height(); ++y)
    fillRect(img, 0, y, img.width() - 1, y, mix(top, bottom, double(y) / (img.height() - 1)));
}

// Every other row slightly darker: a faint television look that stays below text contrast.
void scanlines(Image& img, double strength) {
  for (int y = 1; y < img.height(); y += 2)
    fillRect(img, 0, y, img.width() - 1, y, Rgb{0, 0, 0}, strength);
}

// The hues of the 2600's colour wheel in register order (1 to 15), as HSV hue angles.
constexpr double kHueAngles[] = {50,  35,  20,  5,   345, 320, 290, 260,
                                 235, 215, 195, 175, 140, 100, 70};
constexpr int kHues = int(std::size(kHueAngles));

Rgb hsv(double hue, double saturation, double value) {
  const double c = value * saturation;
  const double h = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double sector[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  const double* rgb = sector[int(h) % 6];
  auto channel = [&](double v) { return uint8_t(std::lround((v + value - c) * 255)); };
  return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
}

Rgb paletteHue(int index, double value) {
  return hsv(kHueAngles[index % kHues], 0.62, value);
}

// A 5-wide font, 9 rows per glyph: capitals and ascenders use rows 0 to 6, descenders 7 and 8.
// Only the glyphs of the texts drawn here.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphRows = 9;

struct Glyph {
  char code;
  const char* rows; // kGlyphRows groups of kGlyphWidth cells, '#' set, one space between
};

constexpr Glyph kFont[] = {
    {' ', "..... ..... ..... ..... ..... ..... ..... ..... ....."},
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###. ..... ....."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... ##### ..... ....."},
    {'6', "..##. .#... #.... ####. #...# #...# .###. ..... ....."},
    {'A', ".###. #...# #...# ##### #...# #...# #...# ..... ....."},
    {'a', "..... ..... .###. ....# .#### #...# .#### ..... ....."},
    {'b', "#.... #.... ####. #...# #...# #...# ####. ..... ....."},
    {'c', "..... ..... .###. #.... #.... #.... .###. ..... ....."},
    {'e', "..... ..... .###. #...# ##### #.... .###. ..... ....."},
    {'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {'m', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.# ..... ....."},
    {'n', "..... ..... ####. #...# #...# #...# #...# ..... ....."},
    {'o', "..... ..... .###. #...# #...# #...# .###. ..... ....."},
    {'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {'r', "..... ..... #.##. ##..# #.... #.... #.... ..... ....."},
    {'t', ".#... .#... ####. .#... .#... .#..# ..##. ..... ....."},
    {'u', "..... ..... #...# #...# #...# #..## .##.# ..... ....."},
    {'x', "..... ..... #...# .#.#. ..#.. .#.#. #...# ..... ....."},
    {'y', "..... ..... #...# #...# #...# .#### ....# #...# .###."},
};

const Glyph& glyph(char code) {
  for (const Glyph& g : kFont)
    if (g.code == code) return g;
  std::fprintf(stderr, "tiabox_pictures: no glyph for '%c'\n", code);
  std::exit(1);
}

bool glyphCell(const Glyph& g, int column, int row) {
  return g.rows[row * (kGlyphWidth + 1) + column] == '#';
}

// Text is laid out in font cells of scale x scale pixels with one empty cell between glyphs.
int textWidth(const std::string& text, int scale) {
  return (int(text.size()) * (kGlyphWidth + 1) - 1) * scale;
}

// Calls cell(x, y) for the top-left pixel of every set font cell.
template <typename CellFn>
void forEachCell(const std::string& text, int x, int y, int scale, CellFn cell) {
  for (char code : text) {
    const Glyph& g = glyph(code);
    for (int row = 0; row < kGlyphRows; ++row)
      for (int column = 0; column < kGlyphWidth; ++column)
        if (glyphCell(g, column, row)) cell(x + column * scale, y + row * scale);
    x += (kGlyphWidth + 1) * scale;
  }
}

void drawText(Image& img, const std::string& text, int x, int y, int scale, Rgb colour,
              double alpha = 1.0) {
  forEachCell(text, x, y, scale, [&](int cx, int cy) {
    fillRect(img, cx, cy, cx + scale - 1, cy + scale - 1, colour, alpha);
  });
}

void drawCentredText(Image& img, const std::string& text, int y, int scale, Rgb colour) {
  drawText(img, text, (img.width() - textWidth(text, scale)) / 2, y, scale, colour);
}

// Large title lettering: each font cell a block shaded from top to bottom, with a scanline gap
// in its last row, over a soft drop shadow.
void drawTitle(Image& img, const std::string& text, int y, int scale, Rgb top, Rgb bottom) {
  const int x = (img.width() - textWidth(text, scale)) / 2;
  const int height = 7 * scale; // rows 0 to 6: no descenders in a title
  forEachCell(text, x + 3, y + 3, scale, [&](int cx, int cy) {
    fillRect(img, cx, cy, cx + scale - 1, cy + scale - 1, Rgb{0, 0, 0}, 0.45);
  });
  forEachCell(text, x, y, scale, [&](int cx, int cy) {
    for (int row = 0; row < scale - 1; ++row)
      fillRect(img, cx, cy + row, cx + scale - 1, cy + row,
               mix(top, bottom, double(cy + row - y) / height));
  });
}

// Thin stripes in successive palette hues, fading out towards the left and right edges.
void hueStripes(Image& img, int y0, int stripes, int pitch, double value) {
  const double centre = (img.width() - 1) / 2.0;
  for (int i = 0; i < stripes; ++i)
    for (int x = 0; x < img.width(); ++x) {
      const double fade = 1.0 - std::pow(std::fabs(x - centre) / centre, 2.5);
      const int y = y0 + i * pitch;
      fillRect(img, x, y, x, y + pitch - 2, paletteHue(i, value), fade);
    }
}

// A full-width rule running through the palette hues from left to right.
void hueRule(Image& img, int y, int thickness, double value) {
  for (int x = 0; x < img.width(); ++x)
    fillRect(img, x, y, x, y + thickness - 1, paletteHue(x * kHues / img.width(), value));
}

// A short row of palette hue blocks, the small mark beside the name.
void hueChips(Image& img, int x, int y, int count, int size, double value) {
  for (int i = 0; i < count; ++i)
    fillRect(img, x + i * (size + 1), y, x + i * (size + 1) + size - 1, y + size - 1,
             paletteHue(i * 3, value));
}

constexpr Rgb kNavy{22, 26, 58};
constexpr Rgb kNight{8, 9, 20};

// Main menu: text over the left and top, a 140 x 100 thumbnail at (170, 125)-(309, 224).
Image makeBackground() {
  Image img(320, 240);
  verticalGradient(img, kNavy, kNight);
  scanlines(img, 0.12);
  frameRect(img, 168, 123, 311, 226, Rgb{64, 76, 122});
  fillRect(img, 169, 124, 310, 225, kNight);
  const std::string name = "tiabox";
  const int nameX = 311 - textWidth(name, 1);
  drawText(img, name, nameX, 230, 1, Rgb{120, 130, 180});
  hueChips(img, nameX - 26, 232, 4, 4, 0.75);
  hueRule(img, 239, 1, 0.6);
  return img;
}

// Sub-menus, help, file requester and editor: text anywhere, so only a faint mark.
Image makeHelp() {
  Image img(320, 240);
  verticalGradient(img, Rgb{18, 21, 46}, kNight);
  scanlines(img, 0.10);
  const std::string name = "tiabox";
  drawText(img, name, 314 - textWidth(name, 4), 200, 4, Rgb{255, 255, 255}, 0.035);
  return img;
}

// Start-up picture; the program writes its version in black at (140, 224)-(170, 234), so the
// footer there is plain and light.
Image makeSplash() {
  Image img(320, 240);
  verticalGradient(img, Rgb{26, 30, 68}, kNight);
  scanlines(img, 0.15);
  hueStripes(img, 118, 15, 3, 0.85);
  drawTitle(img, "tiabox", 44, 7, Rgb{250, 250, 255}, Rgb{170, 180, 230});
  drawCentredText(img, "Atari 2600 emulator", 178, 2, Rgb{200, 206, 235});
  fillRect(img, 0, 216, 319, 239, Rgb{226, 226, 218});
  hueRule(img, 214, 2, 0.9);
  return img;
}

// Shown for a save slot with no picture.
Image makeThumb() {
  Image img(140, 100);
  verticalGradient(img, Rgb{20, 24, 52}, Rgb{10, 11, 26});
  scanlines(img, 0.12);
  frameRect(img, 3, 3, 136, 96, Rgb{52, 60, 100});
  drawCentredText(img, "empty", 34, 3, Rgb{210, 214, 232});
  drawCentredText(img, "no picture", 66, 1, Rgb{130, 138, 180});
  return img;
}

bool savePng(const Image& img, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows(img.height());
  for (int y = 0; y < img.height(); ++y)
    rows[y] = const_cast<png_bytep>(reinterpret_cast<const png_byte*>(img.row(y)));
  volatile bool ok = false; // set between setjmp and a possible longjmp
  if (info && !setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_set_IHDR(png, info, img.width(), img.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && ok;
}

struct Picture {
  const char* name;
  Image (*make)();
};

constexpr Picture kPictures[] = {
    {"background.png", makeBackground},
    {"help.png", makeHelp},
    {"splash.png", makeSplash},
    {"thumb.png", makeThumb},
};

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tiabox_pictures <output directory>\n");
    return 2;
  }
  static_assert(sizeof(Rgb) == 3, "rows are handed to libpng as packed RGB bytes");
  for (const Picture& picture : kPictures) {
    const std::string path = std::string(argv[1]) + "/" + picture.name;
    if (!savePng(picture.make(), path)) {
      std::fprintf(stderr, "tiabox_pictures: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
