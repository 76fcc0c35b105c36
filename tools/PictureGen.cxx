// Draws the pictures of the program's home directory and writes them as 8-bit RGB PNG files.
//
//   tiabox_pictures <output directory>
//
// Everything is drawn here from code and a small bitmap font, so the pictures need no artwork.
// The on-screen keyboard's default skin goes to graphics/default/ below it, drawn from the
// keyboard's own character table in the program's 6 x 10 font.
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "input/osk.hxx"

// The program's font: glyph c is bytes c * 10 to c * 10 + 9, bit 5 the leftmost column.
extern const unsigned char font_6x10[256 * 10];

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

// The handheld launcher's icon for the program.
Image makeIcon() {
  Image img(32, 32);
  verticalGradient(img, Rgb{26, 30, 68}, kNight);
  drawCentredText(img, "2600", 4, 1, Rgb{250, 250, 255});
  hueStripes(img, 16, 4, 3, 0.85);
  frameRect(img, 0, 0, 31, 31, Rgb{64, 76, 122});
  return img;
}

// The on-screen keyboard: 3 x 3 cells 43 pixels apart on a 150 x 150 overlay. Each cell holds
// the characters of its four face buttons where the buttons sit on the pad: Y above, A left,
// X below, B right. The highlighted cell is cut out as a 64 x 64 square at (43 x column,
// 43 x row), so it takes the parts of its neighbours with it.
constexpr int kKeyboardSize = 150, kCellPitch = 43, kCellSize = 64;
constexpr int kCellCentre = 32, kCellHalf = 20;
constexpr int kFontWidth = 6, kFontHeight = 10;

// Small pictures for keys without a glyph of their own, '#' set.
struct Icon {
  int code;
  std::vector<const char*> rows;
};
const Icon kIcons[] = {
    {9, {"..#....", ".##....", "#######", ".##....", "..#...."}},             // delete back
    {32, {"#.....#", "#######"}},                                             // space
    {10, {"......#", "..#...#", ".##...#", "#######", ".##....", "..#...."}}, // new line
    {14, {"....#.#", ".....##", "#######", ".....##", "....#.#"}},            // tab
};

// Words for the console switches and the editor's other keys; code 27 does nothing anywhere.
struct Word {
  int code;
  const char* text;
};
constexpr Word kWords[] = {{17, "Clr"}, {18, "Top"}, {23, "LA"},  {24, "LB"},
                           {25, "RA"},  {26, "RB"},  {28, "Sel"}, {29, "Rst"}};

constexpr Rgb kKeyText{222, 226, 240};
constexpr Rgb kEditText{150, 212, 196};   // icons and the editor's words
constexpr Rgb kSwitchText{242, 196, 118}; // the console switches
constexpr Rgb kCellFill{32, 38, 80};
constexpr Rgb kCellEdge{60, 70, 120};
constexpr Rgb kLitFill{50, 78, 150};
constexpr Rgb kLitEdge{130, 222, 236};

const Icon* iconFor(int code) {
  for (const Icon& icon : kIcons)
    if (icon.code == code) return &icon;
  return nullptr;
}

const char* wordFor(int code) {
  for (const Word& word : kWords)
    if (word.code == code) return word.text;
  return nullptr;
}

void drawFontText(Image& img, const std::string& text, int x, int y, Rgb colour) {
  for (unsigned char code : text) {
    for (int row = 0; row < kFontHeight; ++row)
      for (int column = 0; column < kFontWidth; ++column)
        if (font_6x10[code * kFontHeight + row] >> (kFontWidth - 1 - column) & 1)
          img.blend(x + column, y + row, colour, 1.0);
    x += kFontWidth;
  }
}

// A key's label centred on (cx, cy); dimmed keys fade towards the cell.
void drawLabel(Image& img, int code, int cx, int cy, double fade) {
  if (const Icon* icon = iconFor(code)) {
    const int h = int(icon->rows.size()), w = int(std::string(icon->rows[0]).size());
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column)
        if (icon->rows[row][column] == '#')
          img.blend(cx - w / 2 + column, cy - h / 2 + row, mix(kEditText, kCellFill, fade), 1.0);
    return;
  }
  const char* word = wordFor(code);
  if (!word && code < ' ') return; // a code nobody acts on
  const Rgb colour = !word ? kKeyText : code >= 23 ? kSwitchText : kEditText;
  const std::string text = word ? word : std::string(1, char(code));
  // The font's glyphs stand one pixel left of their cell's middle, rows 1 to 8 inked.
  const int width = int(text.size()) * kFontWidth - 1;
  drawFontText(img, text, cx - width / 2, cy - kFontHeight / 2, mix(colour, kCellFill, fade));
}

// Offsets of the Y, A, X and B labels from the cell's centre, in the table's face order.
constexpr int kFaceOffsets[kOskFaces][2] = {{0, -11}, {-11, 0}, {0, 11}, {11, 0}};

void drawCell(Image& img, int page, int cell, bool lit, bool dim) {
  const int cx = kCellCentre + kCellPitch * (cell % 3), cy = kCellCentre + kCellPitch * (cell / 3);
  const Rgb fill = lit ? kLitFill : dim ? mix(kCellFill, kNight, 0.45) : kCellFill;
  fillRect(img, cx - kCellHalf, cy - kCellHalf, cx + kCellHalf - 1, cy + kCellHalf - 1, fill);
  frameRect(img, cx - kCellHalf, cy - kCellHalf, cx + kCellHalf - 1, cy + kCellHalf - 1,
            lit ? kLitEdge : kCellEdge);
  if (lit)
    frameRect(img, cx - kCellHalf + 1, cy - kCellHalf + 1, cx + kCellHalf - 2, cy + kCellHalf - 2,
              mix(kLitEdge, kLitFill, 0.5));
  for (int face = 0; face < kOskFaces; ++face)
    if (const int code = osk_characters[page][cell][face])
      drawLabel(img, code, cx + kFaceOffsets[face][0], cy + kFaceOffsets[face][1],
                dim && !lit ? 0.4 : 0.0);
}

// The whole keyboard of a page; dim while a direction is held, so the lit cell stands out.
Image makeKeyboard(int page, bool dim, int litCell) {
  Image img(kKeyboardSize, kKeyboardSize);
  verticalGradient(img, kNavy, kNight);
  scanlines(img, 0.10);
  frameRect(img, 0, 0, kKeyboardSize - 1, kKeyboardSize - 1, Rgb{64, 76, 122});
  for (int cell = 0; cell < kOskCells; ++cell)
    drawCell(img, page, cell, cell == litCell, dim);
  hueRule(img, kKeyboardSize - 3, 1, 0.6);
  return img;
}

// The nine lit cells, each cut from the keyboard as it is shown with that cell lit.
Image makeHighlights(int page) {
  Image img(3 * kCellSize, 3 * kCellSize);
  for (int cell = 0; cell < kOskCells; ++cell) {
    const int column = cell % 3, row = cell / 3;
    const Image keyboard = makeKeyboard(page, cell != 4, cell);
    for (int y = 0; y < kCellSize; ++y)
      for (int x = 0; x < kCellSize; ++x)
        img.blend(kCellSize * column + x, kCellSize * row + y,
                  keyboard.row(kCellPitch * row + y)[kCellPitch * column + x], 1.0);
  }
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
    {"background.png", makeBackground}, {"help.png", makeHelp}, {"splash.png", makeSplash},
    {"thumb.png", makeThumb},           {"icon.png", makeIcon},
};

// Per page: the keyboard, the keyboard while a direction is held, the lit cells.
constexpr const char* kSkinNames[kOskPages][3] = {
    {"keys.png", "keys_t.png", "keys_s.png"},
    {"keys_c.png", "keys_c_t.png", "keys_s_c.png"},
    {"nums.png", "nums_t.png", "nums_s.png"},
    {"nums_c.png", "nums_c_t.png", "nums_s_c.png"},
};

bool saveSkin(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  for (int page = 0; page < kOskPages; ++page) {
    const Image images[] = {makeKeyboard(page, false, -1), makeKeyboard(page, true, -1),
                            makeHighlights(page)};
    for (int i = 0; i < 3; ++i)
      if (!savePng(images[i], dir + "/" + kSkinNames[page][i])) return false;
  }
  return true;
}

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
  const std::string skin = std::string(argv[1]) + "/graphics/default";
  if (!saveSkin(skin)) {
    std::fprintf(stderr, "tiabox_pictures: cannot write the skin in %s\n", skin.c_str());
    return 1;
  }
  return 0;
}
