#include "screen/draw.hxx"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bridges.hxx"

// The one font from the start; video_init selects it again.
const uInt8* font_glyphs = font_6x10;
int font_width = 6;
int font_height = 10;

SDL_Surface* slot_thumbnails[kSlotCount] = {};
SDL_Surface* preview_surface = nullptr;
int screenshot_counter = 0;

#ifdef TIABOX_HANDHELD
int window_scale = 1;
#else
int window_scale = 2;
#endif

namespace {

// Loaded at most once; a file that fails to load stays null.
SDL_Surface* theBackground = nullptr;
SDL_Surface* theDefaultThumbnail = nullptr;
SDL_Surface* theHelpBackdrop = nullptr;
bool theMainImagesLoaded = false;
bool theHelpImageLoaded = false;
// What lies behind menu text; null for black.
SDL_Surface* theTextBackdrop = nullptr;
// The right edge of the widest menu text drawn over the current backdrop.
int theTextRight = 0;

constexpr uInt8 kUtf8Lead80 = 0xC2, kUtf8LeadC0 = 0xC3;

uInt16* pixel(int x, int y) {
  return screen_pixel_address(x, y);
}

// Backdrops are 320 x 240 true-colour pictures; outside one (or in a paletted one) is black.
uInt16 backdrop_colour(int x, int y) {
  const SDL_Surface* image = theTextBackdrop;
  if (!image || x >= image->w || y >= image->h || image->format->BytesPerPixel < 3) return 0;
  const uInt8* p = static_cast<const uInt8*>(image->pixels) + y * image->pitch +
                   x * image->format->BytesPerPixel;
  return map_rgb(p[0], p[1], p[2]);
}

// The pen of every text operation; fold maps the two-byte UTF-8 forms onto Latin-1 glyphs.
// Returns the y of the row below the text's last row.
template <typename DrawCell>
int lay_out(int x0, int y0, const char* text, bool fold, DrawCell draw_cell) {
  int x = x0, y = y0;
  for (const uInt8* p = reinterpret_cast<const uInt8*>(text); *p; ++p) {
    // Only a glyph that fits above the bottom edge is drawn; nothing below it is either.
    if (y + font_height > kScreenHeight) return y;
    uInt8 code = *p;
    if (fold && (code == kUtf8Lead80 || code == kUtf8LeadC0) && p[1]) {
      code = code == kUtf8LeadC0 ? static_cast<uInt8>(p[1] | 0x40) : p[1];
      ++p;
    }
    draw_cell(x, y, code);
    x += font_width;
    if (x >= kScreenWidth - font_width) {
      x = x0;
      y += font_height;
    }
  }
  return x == x0 ? y : y + font_height;
}

// A glyph cell whose background pixels show the text backdrop.
void draw_glyph_over_backdrop(int x, int y, uInt16 colour, uInt8 code) {
  for (int r = 0; r < font_height; ++r) {
    const uInt8 bits = font_glyphs[code * font_height + r];
    uInt16* row = pixel(x, y + r);
    for (int k = 0; k < font_width; ++k)
      row[k] = bits >> (font_width - 1 - k) & 1 ? colour : backdrop_colour(x + k, y + r);
  }
}

SDL_Surface* thumbnail_surface() {
  const SDL_PixelFormat* format = screen_surface->format;
  return SDL_CreateRGBSurface(0, kThumbWidth, kThumbHeight, format->BitsPerPixel, format->Rmask,
                              format->Gmask, format->Bmask, 0);
}

} // namespace

void select_font_6x10() {
  font_glyphs = font_6x10;
  font_width = 6;
  font_height = 10;
}

void screen_clear(uInt16 colour) {
  uInt16* p = pixel(0, 0);
  std::fill(p, p + kScreenWidth * kScreenHeight, colour);
}

void blit_clear(uInt16 colour) {
  uInt16* p = blit_pixel_address(0, 0);
  std::fill(p, p + kBlitWidth * kBlitHeight, colour);
}

uInt16 map_rgb(int r, int g, int b) {
  return static_cast<uInt16>(SDL_MapRGB(screen_surface->format, static_cast<Uint8>(r),
                                        static_cast<Uint8>(g), static_cast<Uint8>(b)));
}

void draw_box(int x, int y, int w, int h, uInt16 colour, int mode) {
  for (int row = 0; row <= h; ++row) {
    uInt16* p = pixel(x, y + row);
    const bool edgeRow = row == 0 || row == h;
    for (int k = 0; k <= w; ++k) {
      if (mode != 1)
        p[k] = colour;
      else if (!(edgeRow && (k == 0 || k == w)))
        p[k] ^= colour;
    }
  }
}

void draw_glyph(int x, int y, uInt16 foreground, uInt16 background, uInt8 code, bool drawForeground,
                bool drawBackground) {
  for (int r = 0; r < font_height; ++r) {
    const uInt8 bits = font_glyphs[code * font_height + r];
    uInt16* row = pixel(x, y + r);
    for (int k = 0; k < font_width; ++k) {
      const bool set = bits >> (font_width - 1 - k) & 1;
      if (set && drawForeground)
        row[k] = foreground;
      else if (!set && drawBackground)
        row[k] = background;
    }
  }
}

void draw_text(int x, int y, const char* text, uInt16 colour) {
  lay_out(x, y, text, false, [colour](int cx, int cy, uInt8 code) {
    draw_glyph(cx, cy, colour, 0, code, true, false);
  });
}

void draw_text_opaque(int x, int y, const char* text, uInt16 foreground, uInt16 background) {
  lay_out(x, y, text, true, [foreground, background](int cx, int cy, uInt8 code) {
    draw_glyph(cx, cy, foreground, background, code, true, true);
  });
}

int print_text(int x, int y, const char* text, uInt16 colour) {
  return lay_out(x, y, text, true, [colour](int cx, int cy, uInt8 code) {
    draw_glyph_over_backdrop(cx, cy, colour, code);
    if (code != ' ') theTextRight = std::max(theTextRight, cx + font_width);
  });
}

int text_right() {
  return theTextRight;
}

int glyph_count(const std::string& text) {
  int glyphs = 0;
  lay_out(0, 0, text.c_str(), true, [&glyphs](int, int, uInt8) { ++glyphs; });
  return glyphs;
}

std::string fit_text(const std::string& text, int glyphs) {
  if (glyph_count(text) <= glyphs) return text;
  const auto byte = [&text](size_t i) { return static_cast<uInt8>(text[i]); };
  const int kept = std::max(glyphs - 3, 0);
  // Whole characters only: a folded pair is one glyph, any other lead byte and its
  // continuation bytes one glyph each.
  size_t end = 0;
  for (int taken = 0; end < text.size();) {
    const bool pair =
        (byte(end) == kUtf8Lead80 || byte(end) == kUtf8LeadC0) && end + 1 < text.size();
    size_t bytes = pair ? 2 : 1;
    if (!pair && byte(end) >= 0xC0)
      while (end + bytes < text.size() && (byte(end + bytes) & 0xC0) == 0x80)
        ++bytes;
    const int width = pair ? 1 : static_cast<int>(bytes);
    if (taken + width > kept) break;
    taken += width;
    end += bytes;
  }
  return text.substr(0, end) + "...";
}

void restore_box(int x, int y, int w, int h) {
  if (!theTextBackdrop) {
    draw_box(x, y, w, h, 0, 0);
    return;
  }
  for (int row = y; row <= y + h; ++row)
    for (int k = x; k <= x + w; ++k)
      *pixel(k, row) = backdrop_colour(k, row);
}

void blit_at(int x, int y, SDL_Surface* surface) {
  if (!surface) return;
  SDL_Rect at = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_UpperBlit(surface, nullptr, screen_surface, &at);
}

SDL_Surface* default_thumbnail() {
  return theDefaultThumbnail;
}

void draw_main_backdrop() {
  if (!theMainImagesLoaded) {
    theBackground = load_image("./background.png");
    theDefaultThumbnail = load_image("./thumb.png");
    theMainImagesLoaded = true;
  }
  theTextBackdrop = theBackground;
  theTextRight = 0;
  if (theBackground)
    blit_at(0, 0, theBackground);
  else
    screen_clear(0);
}

void draw_help_backdrop() {
  if (!theHelpImageLoaded) {
    theHelpBackdrop = load_image("./help.png");
    theHelpImageLoaded = true;
  }
  theTextBackdrop = theHelpBackdrop;
  theTextRight = 0;
  blit_at(0, 0, theHelpBackdrop);
}

void screen_flip() {
  present_screen();
}

void clear_both_pages() {
  for (int page = 0; page < 2; ++page) {
    SDL_FillRect(screen_surface, nullptr, 0);
    screen_flip();
  }
}

int screen_init() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) return 0;
  SDL_JoystickEventState(SDL_ENABLE);
  if (SDL_NumJoysticks() > 0) SDL_JoystickOpen(0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return 0;
#ifndef TIABOX_HANDHELD
  SDL_WM_SetCaption("tiabox", "tiabox");
#endif
  select_font_6x10();
  // The video mode, the blit surface and the hidden cursor.
  if (!create_surfaces(window_scale)) return 0;
  emu_set_back_surface(blit_pixel_address(0, 0), blit_pitch());
  return 1;
}

// A second start-up (tests) replaces the surfaces of the first rather than leaking them.
int create_thumbnails() {
  for (SDL_Surface*& thumbnail : slot_thumbnails) {
    SDL_FreeSurface(thumbnail);
    if (!(thumbnail = thumbnail_surface())) return 0;
  }
  SDL_FreeSurface(preview_surface);
  preview_surface = thumbnail_surface();
  return preview_surface ? 1 : 0;
}
