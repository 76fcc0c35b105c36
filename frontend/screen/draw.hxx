#ifndef DRAW_HXX
#define DRAW_HXX

#include <SDL.h>
#include <string>

#include "bspf.hxx"
#include "screen/surfaces.hxx"

// Everything the front end draws itself: text in the 6 x 10 Latin-1 font, boxes, the menu
// backdrops, and PNG pictures for thumbnails and screenshots. All drawing writes 16-bit pixels
// straight into surface memory with a pitch of 320 pixels; nothing is clipped.

// The current font: glyph c is rows c * height .. c * height + height - 1, one byte per row,
// bit (width - 1 - column) set for a foreground pixel.
extern const uInt8* font_glyphs;
extern int font_width;
extern int font_height;
// The one font: 256 glyphs of 6 x 10 indexed by Latin-1 code, bit 5 the leftmost column.
extern const uInt8 font_6x10[256 * 10];
void select_font_6x10();

constexpr int kThumbWidth = 140, kThumbHeight = 100;
constexpr int kSlotCount = 5;
// One thumbnail surface per save slot and one for the file requester's preview, 140 x 100 in
// the screen's format, made by create_thumbnails.
extern SDL_Surface* slot_thumbnails[kSlotCount];
extern SDL_Surface* preview_surface;
// "./thumb.png", once the main backdrop has been drawn; null when missing.
SDL_Surface* default_thumbnail();

// The next screenshot number, 0 to 9; part of the per-game settings state.
extern int screenshot_counter;
// The number after the newest screenshot on the card (by modification time, 9 going on to 0),
// so the ten files are reused oldest first across runs; 0 when there is none.
int next_screenshot_number();

// The desktop window's whole-number enlargement of the 320 x 240 screen (1 on the handheld).
extern int window_scale;

// SDL, the video mode, the screen and blit surfaces; 1 on success, 0 when any cannot be set up.
int screen_init();
// The slot thumbnails and the preview surface; 1 on success.
int create_thumbnails();

void screen_clear(uInt16 colour);
void blit_clear(uInt16 colour);
uInt16 map_rgb(int r, int g, int b);

// Covers (w + 1) x (h + 1) pixels from (x, y). Mode 1 XORs every pixel but the four corners.
void draw_box(int x, int y, int w, int h, uInt16 colour, int mode);
void draw_glyph(int x, int y, uInt16 foreground, uInt16 background, uInt8 code, bool drawForeground,
                bool drawBackground);
// Text layout: the pen moves one glyph right, back to x and one glyph down once x reaches
// 320 - glyph width, and stops where a glyph would reach below the screen (y + glyph height
// over 240).
void draw_text(int x, int y, const char* text, uInt16 colour);
// Both fold the two-byte UTF-8 forms of U+0080 .. U+00FF onto their Latin-1 glyphs.
void draw_text_opaque(int x, int y, const char* text, uInt16 foreground, uInt16 background);
// Background pixels come from the current text backdrop (black without one). Returns the y of
// the row below the text's last row.
int print_text(int x, int y, const char* text, uInt16 colour);
// The right edge of the widest text print_text drew since the last backdrop (trailing spaces
// not counted); 0 before any.
int text_right();
// The glyphs print_text draws for the text (a folded UTF-8 pair is one).
int glyph_count(const std::string& text);
// The text cut to at most that many glyphs, with "..." where it was cut, never inside a UTF-8
// character.
std::string fit_text(const std::string& text, int glyphs);
void restore_box(int x, int y, int w, int h);
void blit_at(int x, int y, SDL_Surface* surface);

void draw_main_backdrop();
void draw_help_backdrop();
void screen_flip();
void clear_both_pages();

// 1 when the picture was read into the top-left corner of the surface; a picture larger than
// the surface is refused.
int load_png_into(SDL_Surface* surface, const char* path);
// A picture file (any format SDL_image reads) as a new surface; null when it is no regular file,
// is larger than 4 MB or does not decode.
SDL_Surface* load_image(const char* path);
// Renders the current frame, samples its top-left 280 x 200 pixels into the thumbnail, saves it.
int save_thumbnail(SDL_Surface* thumbnail, const char* path);
// Writes the screen to "<home>/scr/screenshot_<n>.png" and advances the counter; 0 when it
// cannot be written (the counter and any old picture stay).
int save_screenshot();
// Closes audio, shuts SDL down, waits one second, exits with the status.
[[noreturn]] void quit_program(int status);

#endif
